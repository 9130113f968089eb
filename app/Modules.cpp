// The one place that knows which engine modules and game code are linked in.
#include "app/Modules.h"

#include <nlohmann/json.hpp>

#ifdef STACKFALL_HAS_GAME
#include "game/GameModule.h"
#include "game/core/platform/PlatformManager.h"
#endif
#ifdef STACKFALL_HAS_XR
#include "engine/xr/Platform.h"
#include "engine/xr/XrSystem.h"
#endif

namespace engine {
// Each module defines its registration function; declared here so the app needs no module headers.
void RegisterPhysicsTypes();
void RegisterRenderTypes();
void RegisterAnimTypes();
void RegisterUiTypes();
void RegisterAudioTypes();
void RegisterInputTypes();
void RegisterXrTypes();
void RegisterBtTypes();
void RegisterNavTypes();
}  // namespace engine

namespace stackfall {

// Each call is compiled in only when its module's macro is defined, so a module left out needs no
// symbol at link time. The runner calls this before it resolves the watches, which look types up
// in the registry.
void RegisterModules() {
#ifdef STACKFALL_HAS_PHYSICS
  engine::RegisterPhysicsTypes();
#endif
#ifdef STACKFALL_HAS_RENDER
  engine::RegisterRenderTypes();
#endif
#ifdef STACKFALL_HAS_ANIM
  engine::RegisterAnimTypes();
#endif
#ifdef STACKFALL_HAS_UI
  engine::RegisterUiTypes();
#endif
#ifdef STACKFALL_HAS_AUDIO
  engine::RegisterAudioTypes();
#endif
#ifdef STACKFALL_HAS_INPUT
  engine::RegisterInputTypes();
#endif
#ifdef STACKFALL_HAS_XR
  engine::RegisterXrTypes();
#endif
#ifdef STACKFALL_HAS_BT
  engine::RegisterBtTypes();
#endif
#ifdef STACKFALL_HAS_NAV
  engine::RegisterNavTypes();
#endif
#ifdef STACKFALL_HAS_GAME
  game::RegisterGameTypes();
#endif
}

std::string StartSceneProblem() { return game::StartSceneProblem(); }

std::vector<std::string> PlatformNames() {
  std::vector<std::string> names;
#ifdef STACKFALL_HAS_XR
  for (const engine::xr::BuildSetting& s : engine::xr::kBuildSettings) names.push_back(s.name);
#endif
  // With no names to match, the command line's IsMember check refuses any --platform value.
  return names;
}

void SelectPlatform(const std::string& name) {
#ifdef STACKFALL_HAS_XR
  // The two halves look the name up separately: this one sets the simulated devices, the next the
  // game's platform. A name one of them does not know leaves that half unchanged.
  if (auto family = engine::xr::FamilyOfSetting(name)) engine::xr::XrSystem::Current().devices().Configure(*family);
#endif
#ifdef STACKFALL_HAS_GAME
  if (auto p = game::ParsePlatform(name)) game::PlatformManager::SetPlatformForTests(*p);
#endif
  (void)name;
}

void ObserveModulesFrame() {
#ifdef STACKFALL_HAS_GAME
  game::ObserveFrame();
#endif
}

// Called at the end of a run and also, with a null json, for each traced frame when a watch reads
// "game"; without the game the value stays as it was and such a watch reads null.
void AddModulesToReport(nlohmann::json& report) {
#ifdef STACKFALL_HAS_GAME
  game::AddToReport(report);
#else
  (void)report;
#endif
}

}  // namespace stackfall
