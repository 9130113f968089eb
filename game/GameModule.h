#pragma once
// The game's entry points for the runner and the tests.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

/// Registers every game component type, with its fields and execution
/// priority, and the engine modules' types it needs (idempotent). Call it
/// before loading any scene.
void RegisterGameTypes();

/// Why a run cannot play from the scene just loaded as its start, or empty when it
/// can: only the boot scene brings the player rig, and the game scene is loaded
/// by it. Call right after the start scene's load.
std::string StartSceneProblem();

/// Adds the game's state to the headless run's JSON report under "game":
/// SPLASHES_DONE, the platform, the active scene index and, once the game
/// state exists, balls, lives and the speed step.
void AddToReport(nlohmann::json& report);

/// After each frame of a run: counts the frames in which the input back end's
/// button table read Action as pressed (the report's "actionPresses"), so a run
/// driven by a real window shows that a click reached the game.
void ObserveFrame();

}  // namespace game
