#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace stackfall {
/// Registers every engine module's and the game's component types.
void RegisterModules();
/// Adds the game's own state to the headless report.
void AddModulesToReport(nlohmann::json& report);
/// After each frame of a run: lets the game note what the report will show.
void ObserveModulesFrame();
/// Why the run cannot play from the start scene just loaded (empty when it can):
/// the game scene alone has no player rig, which only the boot scene brings.
std::string StartSceneProblem();
/// The values --platform accepts (the build setting VR_PLATFORM's); empty without the headset module.
std::vector<std::string> PlatformNames();
/// Runs the current world as platform name instead of the build's VR_PLATFORM:
/// the simulated devices of its family, and the game's rig and back end for it.
/// Call after the world is made and before the start scene loads.
void SelectPlatform(const std::string& name);
}  // namespace stackfall
