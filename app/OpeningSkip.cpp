#include "app/OpeningSkip.h"

#include <string>

#include "engine/core/Timeline.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

namespace stackfall {

namespace {
bool Reached(engine::World& world, const std::string& mark) {
  auto* tl = world.FindSubsystem<engine::Timeline>();
  return tl && tl->marks().count(mark) != 0;
}
}  // namespace

bool SkipOpening(engine::World& world, float dt, float seconds) {
  engine::InputState& keys = engine::InputSystem::Current().state();
  bool galleryTapped = false, cutsceneTapped = false;
  for (int i = 0; i < static_cast<int>(seconds / dt) && !Reached(world, "play"); ++i) {
    bool tap = false;
    if (!cutsceneTapped && Reached(world, "cutscene"))
      tap = cutsceneTapped = true;
    else if (!galleryTapped && Reached(world, "gallery"))
      tap = galleryTapped = true;
    // Down and up before the frame latches the keys: the key went down in that frame.
    if (tap) {
      keys.SetKey(engine::KeyCode::Backslash, true);
      keys.SetKey(engine::KeyCode::Backslash, false);
    }
    world.Step(dt);
  }
  return Reached(world, "play");
}

}  // namespace stackfall
