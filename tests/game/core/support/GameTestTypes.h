#pragma once
// What every game test needs before it builds objects: the engine modules'
// component types and the game's own, registered once per test binary, and
// small helpers to author a component's fields before it is created (an
// object built inactive is not created until it is activated).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameModule.h"

namespace engine {
void RegisterAudioTypes();
void RegisterRenderTypes();
void RegisterUiTypes();
void RegisterAnimTypes();
void RegisterXrTypes();
void RegisterInputTypes();
void RegisterNavTypes();
void RegisterBtTypes();
}  // namespace engine

namespace game::test {

inline void RegisterAllTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::RegisterAudioTypes();
  engine::RegisterRenderTypes();
  engine::RegisterUiTypes();
  engine::RegisterAnimTypes();
  engine::RegisterXrTypes();
  engine::RegisterInputTypes();
  engine::RegisterNavTypes();
  engine::RegisterBtTypes();
  game::RegisterGameTypes();
}

/// An inactive object to author components on; Activate() creates them.
inline engine::GameObject* MakeInactive(const std::string& name, engine::Transform* parent = nullptr) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetActive(false);
  return go;
}

}  // namespace game::test
