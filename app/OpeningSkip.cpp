/*
 * Steps the world through the opening, using the Timeline's marks to decide when to tap the skip
 * key and when to stop.
 */
#include "app/OpeningSkip.h"

#include "engine/core/Timeline.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

namespace stackfall {

bool OpeningReached(engine::World& world, const std::string& moment) {
  auto* tl = world.FindSubsystem<engine::Timeline>();
  // A world without a Timeline counts as not having reached the moment.
  return tl && tl->marks().count(moment) != 0;
}

bool SkipOpening(engine::World& world, float dt, float seconds) {
  engine::InputState& keys = engine::InputSystem::Current().state();
  bool galleryTapped = false, cutsceneTapped = false;
  // The cast drops a partial frame, so 2.5 seconds at a dt of 1 steps at most 2 frames.
  for (int i = 0; i < static_cast<int>(seconds / dt) && !OpeningReached(world, "play"); ++i) {
    bool tap = false;
    // Each flag allows one tap per stage. The later stage is tested first, so it wins if both
    // marks are already set.
    if (!cutsceneTapped && OpeningReached(world, "cutscene"))
      tap = cutsceneTapped = true;
    else if (!galleryTapped && OpeningReached(world, "gallery"))
      tap = galleryTapped = true;
    // Down and up before the frame latches the keys: the key went down in that frame.
    if (tap) {
      keys.SetKey(engine::KeyCode::Backslash, true);
      keys.SetKey(engine::KeyCode::Backslash, false);
    }
    world.Step(dt);
  }
  // Asked again because the last allowed step may have set the mark.
  return OpeningReached(world, "play");
}

}  // namespace stackfall
