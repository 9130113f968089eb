#pragma once
// For tests that play the real game from boot: the opening (the gallery, then
// the 26 s cutscene) comes between the boot and play. PlayThroughOpening skips
// both with the desktop skip key, as the scenarios' "skip_opening" timeline
// does, and returns once play has begun and the view is clear.
#include <string>

#include "engine/core/Timeline.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"

namespace game::test {

/// The opening reached moment ("gallery", "cutscene", "handOver", "play", "released").
inline bool OpeningReached(const std::string& moment) {
  engine::Timeline* tl = engine::World::Current().FindSubsystem<engine::Timeline>();
  return tl && tl->marks().count(moment) != 0;
}

/// Steps frames of dt until the opening reaches "play", tapping the skip key
/// once in the gallery and once in the cutscene; false when it does not get
/// there within seconds (a boot that never ends, an opening that waits).
inline bool PlayThroughOpening(float seconds = 30.0f, float dt = 1.0f / 72.0f) {
  engine::World& world = engine::World::Current();
  engine::InputState& keys = engine::InputSystem::Current().state();
  bool galleryTapped = false, cutsceneTapped = false;
  for (int i = 0; i < static_cast<int>(seconds / dt) && !OpeningReached("play"); ++i) {
    bool tap = false;
    if (!cutsceneTapped && OpeningReached("cutscene"))
      tap = cutsceneTapped = true;
    else if (!galleryTapped && OpeningReached("gallery"))
      tap = galleryTapped = true;
    // Down and up before the same latch: the key went down in that one frame.
    if (tap) {
      keys.SetKey(engine::KeyCode::Backslash, true);
      keys.SetKey(engine::KeyCode::Backslash, false);
    }
    world.RunFrames(1, dt);
  }
  return OpeningReached("play");
}

}  // namespace game::test
