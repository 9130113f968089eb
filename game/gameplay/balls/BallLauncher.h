#pragma once
// The player's gun, a component of the player rig (boot scene). Late in every
// frame, after every per-frame step, it decides whether this frame's Action
// press fires: the gates below are tested in a fixed order, so a press that
// selected a teleport point, pressed a pointer button or closed the help card
// earlier in the frame fires nothing. A shot spends one ball of the game
// state, queues the low-ammunition warnings at 2, 1 and 0 balls left, and the
// shot after the last one starts the BALLS loss (or, when it flies at a ball
// pickup, a 7 s grace for the count to rise first).
//
// The rig lives in the boot scene: while there is no game state, or the boot
// has not ended (DataStorage::SPLASHES_DONE), the launcher fires nothing.
#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/state/LevelGates.h"
#include "game/gameplay/balls/LaunchCalculationStage.h"

namespace game {

class Ball;
class BallFactory;
class CounterWarnings;
class Controls;
class DataStorage;
class PlayerController;

class BallLauncher : public engine::Component {
 public:
  /// Radius and reach of the last ball's look-ahead for a ball pickup.
  static constexpr float kPickupCastRadius = 0.09375f;
  static constexpr float kPickupCastDistance = 200.0f;
  /// Seconds the last ball's grace waits for the count to rise above zero.
  static constexpr float kLastBallGrace = 7.0f;
  static constexpr float kImpactVolume = 0.75f;
  /// The lock-on aiming's reach (the mode is never engaged).
  static constexpr float MAX_LOCK_RETICLE_DISTANCE = 10.0f;

  // Fields, in declaration order.
  /// The live back end, taken when the launcher is created (read again later if none was live).
  engine::Handle<Controls> m_controls;
  /// The ball factory; authored.
  engine::Handle<BallFactory> m_ballFactory;
  /// The warning manager, found by type when the launcher is created.
  engine::Handle<CounterWarnings> m_warningManager;
  /// The shot sound; authored.
  std::shared_ptr<engine::AudioClip> impact;
  /// The audio source on the launcher's own object.
  engine::Handle<engine::AudioSource> audioSource;
  /// A ball was fired in the launcher's last step (readers in the per-frame step see it a frame later).
  static engine::Static<bool> BallShotThisFrame;
  /// The firing gate; open at start. Other components open and close it; the launcher only reads it.
  static inline engine::Static<bool>& CanFire = LevelGates::CanFire;  // declared in core (LevelGates.h)

  // The lock-on aiming mode: kept with the launcher, never engaged, read by nothing.
  engine::Handle<PlayerController> m_playerController;
  std::array<engine::Quaternion, 2> MinMaxRotation{};
  engine::Vector3 lockedDirection;
  float degreeOfChange = 0.0f;
  bool waitfornextshottofail = false;
  LaunchCalculationStage calculationStage = LaunchCalculationStage::Ready;

  /// The last ball's grace: true while the count has not been seen above zero.
  bool stillZero = false;
  /// Seconds left in the last ball's grace.
  float time = 0.0f;

  static void Reflect(engine::TypeBuilder<BallLauncher>& b);

 public:
  /// Takes the live back end, the warning manager (by type), its audio source
  /// and the player rig. The rig's PlayerController must have chosen the back end.
  void OnCreate() override;
  /// The firing step.
  void OnLateUpdate() override;

 private:
  Controls* controls();
  bool GateClosed(Controls* c) const;
  void Fire(Controls* c);
  void CountShot(DataStorage* ds, engine::Vector3 origin, engine::Vector3 dir);
  static void Lose();
  engine::Routine CheckForLoss();
  engine::Routine DelayedThrowLocker();
};

}  // namespace game
