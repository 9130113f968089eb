#pragma once
// For tools that draw or time the real game from boot (the README's pictures,
// the drawing benchmark): the opening (the shooting gallery, then the 26 s
// cutscene) comes between the boot and play. SkipOpening steps the world,
// tapping the desktop skip key (backslash) once in the gallery and once in
// the cutscene, as the scenarios' "skip_opening" timeline does, until the
// opening's "play" mark (the view clear, the launcher free).
#include <string>

namespace engine {
class World;
}

namespace stackfall {

/// Whether the opening has reached a moment ("gallery", "cutscene", "handOver", "play", "released").
bool OpeningReached(engine::World& world, const std::string& moment);
/// Steps frames of dt until "play", at most seconds of game time; false when play did not begin.
bool SkipOpening(engine::World& world, float dt, float seconds = 60.0f);

}  // namespace stackfall
