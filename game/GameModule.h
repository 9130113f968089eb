#pragma once
// The game's entry points for the runner and the tests.
#include <nlohmann/json.hpp>

namespace game {

/// Registers every game component type, with its fields and execution
/// priority, and the engine modules' types it needs (idempotent). Call it
/// before loading any scene.
void RegisterGameTypes();

/// Adds the game's state to the headless run's JSON report under "game":
/// SPLASHES_DONE, the platform, the active scene index and, once the game
/// state exists, balls, lives and the speed step.
void AddToReport(nlohmann::json& report);

}  // namespace game
