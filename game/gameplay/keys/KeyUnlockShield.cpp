#include "game/gameplay/keys/KeyUnlockShield.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/keys/KeyColour.h"
#include "game/gameplay/teleport/TeleportPoint.h"

namespace game {

engine::Static<bool> KeyUnlockShield::ResetUnlocks{false};

namespace {
using ObjectField = engine::Handle<engine::GameObject> KeyUnlockShield::*;
using AnimatorField = engine::Handle<engine::anim::Animator> KeyUnlockShield::*;

// The lock's fields of one colour; the table follows the colour order of kKeyColours.
struct LockSlot {
  ObjectField key, canUnlockFX, deathFX;
  AnimatorField animator;
  bool KeyUnlockShield::*unlocked;
};
const LockSlot kSlots[kKeyColourCount] = {
    {&KeyUnlockShield::CopperKey, &KeyUnlockShield::CopperCanUnlockFX, &KeyUnlockShield::CopperDeathFX,
     &KeyUnlockShield::CopperAnimator, &KeyUnlockShield::CopperUnlocked},
    {&KeyUnlockShield::JadeKey, &KeyUnlockShield::JadeCanUnlockFX, &KeyUnlockShield::JadeDeathFX,
     &KeyUnlockShield::JadeAnimator, &KeyUnlockShield::JadeUnlocked},
    {&KeyUnlockShield::CrystalKey, &KeyUnlockShield::CrystalCanUnlockFX, &KeyUnlockShield::CrystalDeathFX,
     &KeyUnlockShield::CrystalAnimator, &KeyUnlockShield::CrystalUnlocked},
};

void SetShown(const engine::Handle<engine::GameObject>& h, bool shown) {
  if (engine::GameObject* go = h.get()) go->SetActive(shown);
}
}  // namespace

void KeyUnlockShield::Reflect(engine::TypeBuilder<KeyUnlockShield>& t) {
  t.Field("CopperKey", &KeyUnlockShield::CopperKey)
      .Field("JadeKey", &KeyUnlockShield::JadeKey)
      .Field("CrystalKey", &KeyUnlockShield::CrystalKey)
      .Field("CopperDeathFX", &KeyUnlockShield::CopperDeathFX)
      .Field("JadeDeathFX", &KeyUnlockShield::JadeDeathFX)
      .Field("CrystalDeathFX", &KeyUnlockShield::CrystalDeathFX)
      .Field("ShieldWall", &KeyUnlockShield::ShieldWall)
      .Field("Locks", &KeyUnlockShield::Locks)
      .Field("CopperCanUnlockFX", &KeyUnlockShield::CopperCanUnlockFX)
      .Field("JadeCanUnlockFX", &KeyUnlockShield::JadeCanUnlockFX)
      .Field("CrystalCanUnlockFX", &KeyUnlockShield::CrystalCanUnlockFX)
      .Field("CopperUnlocked", &KeyUnlockShield::CopperUnlocked)
      .Field("JadeUnlocked", &KeyUnlockShield::JadeUnlocked)
      .Field("CrystalUnlocked", &KeyUnlockShield::CrystalUnlocked)
      .Field("ShieldLowered", &KeyUnlockShield::ShieldLowered)
      .Field("CopperAnimator", &KeyUnlockShield::CopperAnimator)
      .Field("JadeAnimator", &KeyUnlockShield::JadeAnimator)
      .Field("CrystalAnimator", &KeyUnlockShield::CrystalAnimator);
}

// ---------------------------------------------------------------- lifecycle

void KeyUnlockShield::OnEnable() {
  teleportToken_ =
      TeleportPoint::OnTeleported->Subscribe([h = engine::Handle<KeyUnlockShield>(this)](TeleportPoint* p) {
        if (KeyUnlockShield* self = h.get()) self->TeleportPoint_OnTeleported(p);
      });
}

void KeyUnlockShield::OnDisable() {
  if (teleportToken_) TeleportPoint::OnTeleported->Unsubscribe(teleportToken_);
  teleportToken_ = 0;
}

void KeyUnlockShield::OnStart() { ResetUnlocks = false; }

// The lock hears announcements from the moment it is enabled, before its own
// first frame has cached anything (TeleportToThis can be called at any time),
// so the insert asks for the game state itself instead of trusting the cache.
DataStorage* KeyUnlockShield::Storage() {
  if (!m_storage) m_storage = DataStorage::instance.get();
  return m_storage.get();
}

// ---------------------------------------------------------------- inserting

void KeyUnlockShield::TeleportPoint_OnTeleported(TeleportPoint* point) {
  if (!point || point->gameObject() != gameObject()) return;
  DataStorage* ds = Storage();
  if (!ds) return;
  for (int i = 0; i < kKeyColourCount; ++i) {
    const LockSlot& s = kSlots[i];
    if (!(ds->*kKeyColours[i].collected) || this->*s.unlocked) continue;
    SetShown(this->*s.key, true);
    this->*s.unlocked = true;
    SetShown(this->*s.canUnlockFX, false);
  }
}

// ---------------------------------------------------------------- per frame

void KeyUnlockShield::OnUpdate() {
  if (!m_storage) m_storage = DataStorage::instance.get();
  DataStorage* ds = m_storage.get();
  if (!ds) return;
  if (CopperUnlocked && JadeUnlocked && CrystalUnlocked && !ShieldLowered && !lowering_.IsRunning()) {
    lowering_ = StartRoutine(Lowering());
    for (const LockSlot& s : kSlots) SetShown(this->*s.deathFX, false);
  }
  if (ResetUnlocks) ResetPass(*ds);
  // Also in the frame of a reset pass: the effect is hidden and shown again at once.
  for (int i = 0; i < kKeyColourCount; ++i)
    if (ds->*kKeyColours[i].counter <= 0 && !(this->*kSlots[i].unlocked)) SetShown(this->*kSlots[i].canUnlockFX, true);
}

// The death effects stay as they are: they are hidden only when a lowering starts.
void KeyUnlockShield::ResetPass(DataStorage& ds) {
  SetHasAllKeys(false);
  for (int i = 0; i < kKeyColourCount; ++i) {
    const LockSlot& s = kSlots[i];
    ds.*kKeyColours[i].collected = false;
    this->*s.unlocked = false;
    SetShown(this->*s.key, false);
    SetShown(this->*s.canUnlockFX, false);
  }
  ShieldLowered = false;
  SetShown(ShieldWall, true);
  SetShown(Locks, true);
  ResetUnlocks = false;
}

void KeyUnlockShield::SetHasAllKeys(bool value) {
  for (const LockSlot& s : kSlots)
    if (engine::anim::Animator* a = (this->*s.animator).get()) a->SetBool(kHasAllKeys, value);
}

// A reset during the lowering empties the lock at once; the routine goes on,
// finds the keys out at its end and asks for one more reset pass, which sets
// "HasAllKeys" back to false after the routine itself set it true.
engine::Routine KeyUnlockShield::Lowering() {
  co_await engine::WaitForSeconds(kAnimateDelay);
  SetHasAllKeys(true);
  co_await engine::WaitForSeconds(kLowerDelay);
  if (CopperUnlocked && JadeUnlocked && CrystalUnlocked) {
    for (const LockSlot& s : kSlots) {
      SetShown(this->*s.deathFX, true);
      SetShown(this->*s.key, false);
    }
    SetShown(ShieldWall, false);
    ShieldLowered = true;
    SetShown(Locks, false);
  } else {
    ResetUnlocks = true;
  }
}

}  // namespace game
