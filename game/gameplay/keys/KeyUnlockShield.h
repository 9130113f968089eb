#pragma once
// The three-key lock and the shield wall it opens; on the object of the
// lock's teleport point (one per level, never the start point, whose
// announcement comes before any first frame). Selecting that point inserts
// every collected key that is not in yet. 3.25 s after the third is in, the
// death effects show and the wall, the lock bodies and the inserted keys go.
// The full reset empties the lock through ResetUnlocks (the reset pass of the
// next lock frame); the endings' reset leaves it alone.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Static.h"

namespace game {

class DataStorage;
class TeleportPoint;

class KeyUnlockShield : public engine::Component {
 public:
  /// Seconds from the start of the lowering to "HasAllKeys", and from there to the shield going.
  static constexpr float kAnimateDelay = 1.25f;
  static constexpr float kLowerDelay = 2.0f;
  /// The bool parameter of the three lock animators.
  static constexpr const char* kHasAllKeys = "HasAllKeys";

  // Fields, in declaration order; all authored except the state flags and m_storage.
  /// The keys shown inserted in the lock.
  engine::Handle<engine::GameObject> CopperKey, JadeKey, CrystalKey;
  /// Shown when the shield goes down; hidden again only when the lowering starts anew.
  engine::Handle<engine::GameObject> CopperDeathFX, JadeDeathFX, CrystalDeathFX;
  /// The wall and the lock bodies.
  engine::Handle<engine::GameObject> ShieldWall, Locks;
  /// Shown while the colour's key can be had and is not in the lock.
  engine::Handle<engine::GameObject> CopperCanUnlockFX, JadeCanUnlockFX, CrystalCanUnlockFX;
  /// The colour's key is in the lock.
  bool CopperUnlocked = false;
  bool JadeUnlocked = false;
  bool CrystalUnlocked = false;
  /// The shield has gone down.
  bool ShieldLowered = false;
  /// The game state, cached by the first frame that has one (not authored).
  engine::Handle<DataStorage> m_storage;
  /// Each has the bool parameter "HasAllKeys".
  engine::Handle<engine::anim::Animator> CopperAnimator, JadeAnimator, CrystalAnimator;

  /// Set by the full reset and by a lowering that found the lock emptied:
  /// the next lock frame runs the reset pass and clears it.
  static engine::Static<bool> ResetUnlocks;

  /// Inserts the collected keys when point is the teleport point on this
  /// object. Subscribed to TeleportPoint::OnTeleported while enabled; runs
  /// inside the announcement, before the player moves.
  void TeleportPoint_OnTeleported(TeleportPoint* point);
  /// The lowering routine is under way.
  bool IsLowering() const { return lowering_.IsRunning(); }

  static void Reflect(engine::TypeBuilder<KeyUnlockShield>& t);

 public:
  void OnEnable() override;
  void OnDisable() override;
  /// Clears ResetUnlocks.
  void OnStart() override;
  /// Starts the lowering once all three are in, runs the reset pass, shows the can-unlock effects.
  void OnUpdate() override;

 private:
  DataStorage* Storage();
  void ResetPass(DataStorage& ds);
  void SetHasAllKeys(bool value);
  engine::Routine Lowering();

  engine::RoutineHandle lowering_;
  engine::EventToken teleportToken_ = 0;
};

}  // namespace game
