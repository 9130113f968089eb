#pragma once
// The core's part of the headless state report: what a scripted run needs to
// see of the input layer, the full-screen effects and the background loading.
#include <nlohmann/json_fwd.hpp>

namespace game {

/// Adds the hovered target and the reticle to "input", and "UI_BallShot_Override",
/// "effects" and "backgroundLoadingPriority", to the game's report object. Safe between frames only.
void AddCoreToReport(nlohmann::json& game);

}  // namespace game
