#pragma once
// The AI opponent's state for the headless run's report ("game.aiOpponent"):
// whether it plays, where it stands, its target and the distance to it, its hop
// path and cool-down, its shot timer, its balls in flight and the zombies its
// balls knocked down. Null when the level has no opponent.
#include <nlohmann/json_fwd.hpp>

namespace game {

/// Writes g["aiOpponent"]. Safe between frames.
void AddOpponentToReport(nlohmann::json& g);

}  // namespace game
