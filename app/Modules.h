#pragma once
#include <nlohmann/json.hpp>

namespace stackfall {
/// Registers every engine module's and the game's component types.
void RegisterModules();
/// Adds the game's own state to the headless report.
void AddModulesToReport(nlohmann::json& report);
/// After each frame of a run: lets the game note what the report will show.
void ObserveModulesFrame();
}  // namespace stackfall
