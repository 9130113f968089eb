/*
 * Polls the game state each frame and turns a colour's counter running out into one timed key
 * release. The spawner's own flags hold a release to once until a take-back clears them, while
 * KeysDisabled is shared by all spawners. The release only shows the effect; a routine shows the
 * key after its wait.
 */
#include "game/gameplay/keys/SpawnKeys.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/keys/KeyColour.h"

namespace game {

engine::Static<bool> SpawnKeys::KeysDisabled{false};

namespace {
// The spawner's released flag of each colour, in the colour order.
bool SpawnKeys::*const kSpawned[kKeyColourCount] = {&SpawnKeys::CopperHasSpawned, &SpawnKeys::JadeHasSpawned,
                                                    &SpawnKeys::CrystalHasSpawned};

void SetShown(const engine::Handle<engine::GameObject>& h, bool shown) {
  if (engine::GameObject* go = h.get()) go->SetActive(shown);
}
}  // namespace

void SpawnKeys::Reflect(engine::TypeBuilder<SpawnKeys>& t) {
  t.Field("p_FX", &SpawnKeys::p_FX)
      .Field("Key", &SpawnKeys::Key)
      .Field("CopperHasSpawned", &SpawnKeys::CopperHasSpawned)
      .Field("JadeHasSpawned", &SpawnKeys::JadeHasSpawned)
      .Field("CrystalHasSpawned", &SpawnKeys::CrystalHasSpawned);
}

void SpawnKeys::OnUpdate() {
  if (!m_storage) m_storage = DataStorage::instance.get();
  DataStorage* ds = m_storage.get();
  if (!ds) return;
  const std::string& name = gameObject()->name();
  // One release per frame at most: a spawner is meant to carry one colour.
  for (int i = 0; i < kKeyColourCount; ++i) {
    const KeyColour& c = kKeyColours[i];
    // A "Brass" spawner is skipped while CopperGuysRemaining is 1; at 0 or -2 it releases, and its
    // set flag skips it afterwards.
    if (ds->*c.counter > 0 || !NameHasColour(name, c) || this->*kSpawned[i]) continue;
    KeysDisabled = false;
    SetShown(p_FX, true);
    StartRoutine(KeyEnable());
    this->*kSpawned[i] = true;
    break;
  }
  // Tested after the loop, so a release in this same frame has already cleared the flag and keeps
  // its effect shown.
  if (KeysDisabled) {
    for (bool SpawnKeys::*flag : kSpawned) this->*flag = false;
    SetShown(Key, false);
    SetShown(p_FX, false);
  }
}

engine::Routine SpawnKeys::KeyEnable() {
  co_await engine::WaitForSeconds(kKeyShowDelay);
  SetShown(Key, true);
}

}  // namespace game
