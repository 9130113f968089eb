#include "game/gameplay/keys/Key.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/keys/KeyColour.h"
#include "game/gameplay/props/AutoRotate.h"

namespace game {

engine::Static<engine::Event<int>> Key::OnKeyHit;
engine::Static<engine::Event<int>> Key::OnKeySpawned;

void Key::Reflect(engine::TypeBuilder<Key>& t) {
  t.Field("UnlockKey", &Key::UnlockKey)
      .Field("KeyID", &Key::KeyID)
      .Method("KeySpawn", &Key::KeySpawn)
      .Method("ChangeLevelSequentially", &Key::ChangeLevelSequentially);
}

void Key::OnCreate() { m_rotator = GetComponent<AutoRotate>(); }

void Key::OnUpdate() {
  if (!m_storage) m_storage = DataStorage::instance.get();
}

// A key is shown in a routine step and can be hit in the very next physics
// step, before its own first frame has cached anything; the game scene may
// also come after the key was created. So the hit asks for the game state
// itself instead of trusting the cache.
DataStorage* Key::Storage() {
  if (!m_storage) m_storage = DataStorage::instance.get();
  return m_storage.get();
}

void Key::KeySpawn() {
  if (OnKeySpawned->Count() > 0) OnKeySpawned->Raise(KeyID);
}

void Key::OnCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("Ball")) return;
  if (OnKeyHit->Count() > 0) OnKeyHit->Raise(KeyID);
  StartRoutine(Collect());
  // Every word counts, not just the first: a name with two words collects both.
  const std::string& name = gameObject()->name();
  for (const KeyColour& colour : kKeyColours) {
    if (!NameHasColour(name, colour)) continue;
    if (DataStorage* ds = Storage()) ds->*colour.collected = true;
    if (engine::GameObject* u = UnlockKey.get()) u->SetActive(true);
  }
}

// The first pass runs inside the contact call (whose frame time is the
// physics step); later passes run once a frame. A second hit starts a second
// routine, so the spin grows twice as fast and the first to finish hides the
// key, which ends the other one with it.
engine::Routine Key::Collect() {
  float timer = kSpinUpSeconds;
  do {
    if (AutoRotate* r = m_rotator.get()) r->Speed += kSpinUpRate * engine::Time::DeltaTime();
    timer -= engine::Time::DeltaTime();
    co_await engine::NextFrame();
  } while (timer > 0.0f);
  co_await engine::EndOfFrame();
  co_await engine::WaitForSeconds(kVanishDelay);
  if (AutoRotate* r = m_rotator.get()) r->Speed = kRestSpeed;
  gameObject()->SetActive(false);
}

}  // namespace game
