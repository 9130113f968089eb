#pragma once
// The one warning a debug tool gives when a partner it needs (the game state,
// a live back end, a camera) is missing: the tool then skips the frame, and a
// tool left in a scene that lacks its partner says so once, not every frame.
#include <string_view>

#include "engine/core/Component.h"

namespace game {

/// Logs "<tool> on \"<object>\": <what>; skipping" the first time `warned` is false, then sets it.
/// Safe in any per-frame step.
void WarnOnceAndSkip(bool& warned, const engine::Component& tool, std::string_view toolName, std::string_view what);

}  // namespace game
