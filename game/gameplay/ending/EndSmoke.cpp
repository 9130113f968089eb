#include "game/gameplay/ending/EndSmoke.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/state/DataStorage.h"

namespace game {

void EndSmoke::Reflect(engine::TypeBuilder<EndSmoke>& t) {
  t.Field("CannotWinColor", &EndSmoke::CannotWinColor).Field("CanWinColor", &EndSmoke::CanWinColor);
}

DataStorage* EndSmoke::Storage() {
  // Looked up until found: the smoke may be created before the game state of
  // its scene, and must not fail for it.
  if (!storage_) storage_ = DataStorage::instance.get();
  return storage_.get();
}

void EndSmoke::OnCreate() {
  particles = GetComponent<engine::render::ParticleSystem>();
  // Without a game state yet the win counts as closed; the first frame that
  // finds one catches up.
  DataStorage* ds = Storage();
  lastCheck = ds && ds->GameWon;
}

void EndSmoke::OnUpdate() {
  DataStorage* ds = Storage();
  if (!ds) return;
  if (!lastCheck && ds->GameWon) {
    lastCheck = true;
    if (auto* p = particles.get()) p->main.startColor = CanWinColor;
  } else if (lastCheck && !ds->GameWon) {
    lastCheck = false;
    if (auto* p = particles.get()) p->main.startColor = CannotWinColor;
  }
}

}  // namespace game
