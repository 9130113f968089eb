#pragma once
#include <nlohmann/json.hpp>

namespace stackfall {
/// Registers every engine module's and the game's component types.
void RegisterModules();
/// Adds the game's own state to the headless report.
void AddModulesToReport(nlohmann::json& report);
}  // namespace stackfall
