#pragma once
// The ambush zombie that a teleport point's idle countdown and the traps
// create next to the player. The countdown starts its ambush attack (rise,
// roar, one swipe once the player faces it, leap away); a trap starts its
// jump attack (jump at the player, roar, swipe, leap away). A ball on its
// vulnerable spot kills it: 1.6 s later its body goes limp (the kinematic
// bodies turn dynamic, the animator stops) and it stays until the player has
// selected a point that is neither the one it came at nor the one it died at.
// The level reset destroys every one.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/enemies/IVulnerableOwner.h"
#include "game/gameplay/teleport/IAmbushZombie.h"

namespace game {

class TeleportPoint;

class AmbushZombie_AI : public engine::Component, public IVulnerableOwner, public IAmbushZombie {
 public:
  /// Mass of every body of the ragdoll.
  static constexpr float kBodyMass = 0.015f;
  /// Seconds from the kill to the ragdoll, and from the teleport away to the removal.
  static constexpr float kRagdollDelay = 1.6f;
  static constexpr float kDieDelay = 0.4f;
  /// Seconds of the ambush attack's leap away, and the part of it that fades.
  static constexpr float kLeapSeconds = 2.75f;
  static constexpr float kFadeFrom = 0.55f;
  /// Seconds of the jump attack's leap away.
  static constexpr float kJumpLeapSeconds = 1.1f;

  // Fields, in declaration order.
  /// The running attack routine (ambush or jump).
  engine::RoutineHandle animationRoutine;
  /// The body renderer faded during the leap away; authored, may be unset (no fade).
  engine::Handle<engine::render::Renderer> m_renderer;
  /// The rise effect, switched off when the ambush attack's leap away begins; authored.
  engine::Handle<engine::GameObject> SpawnFX;
  /// The player rig's transform, given by SetPlayer.
  engine::Handle<engine::Transform> m_player;
  /// Played when the zombie is shot; authored.
  engine::Handle<engine::render::ParticleSystem> OnDeathParticle;
  /// The point the player stood on when the zombie came, and where it was shot.
  engine::Handle<TeleportPoint> lastTeleport;
  engine::Handle<TeleportPoint> lastAliveSpot;
  /// The first animator on the object or its children, taken when created.
  engine::Handle<engine::anim::Animator> m_animator;
  /// Every rigid body on the object and its children (the ragdoll), taken when created.
  std::vector<engine::Handle<engine::Rigidbody>> rbInChildren;
  bool isAlive = true;
  /// Cleared while alive once the player selected another point; the ambush swipe hurts only while set.
  bool canHit = true;
  /// Set when a leap away begins; the per-frame turn toward the player stops.
  bool jumping = false;
  bool currentlyFading = false;
  /// Normalised time of the animator's current state on layer 0, sampled each frame.
  float CURRENTNORMALTIME = 0.0f;
  /// The colour being faded.
  engine::Color currentColor;
  /// The pending delayed destruction.
  engine::RoutineHandle destroyRoutine;

  // The creation contract (IAmbushZombie).
  void SetPlayer(engine::Transform* playerTransform) override { m_player = playerTransform; }
  /// Starts the ambush attack (its first step runs inside this call) and the per-frame check beside it.
  void AttackNearby(engine::Transform* playerTransform) override;
  /// Starts the jump attack when m_player is set; otherwise nothing.
  void Jump() override;

  /// The kill, while alive; later hits do nothing. Called by the zombie's VulnerableSpot.
  void OnVulnerableSpotHit(VulnerableSpot* vs, const engine::Collision& col) override;
  /// Removes the zombie 0.4 s later (once).
  void Die();
  /// true: every body dynamic and the animator off (limp); false: kinematic and animated.
  void ToggleRagdoll(bool toggle);
  /// One step of the leap-away fade.
  void HandleFade();

  /// Takes the animator and bodies, makes the bodies kinematic, records the point.
  void OnCreate() override;
  /// Samples the state time, faces the player, notices a teleport away.
  void OnUpdate() override;

  static void Reflect(engine::TypeBuilder<AmbushZombie_AI>& t);

 private:
  engine::Routine AttackNearbyCo();
  engine::Routine HandlePerFrameChecks();
  engine::Routine HandleJumpAnim();
  engine::Routine ToggleRagdollCo();
  engine::Routine DestroyAfter();
  engine::Routine LeapAway(float up, float far, float seconds, float follow, float sink, bool fade);

  engine::Quaternion FacingPlayer() const;
  /// Dot of the flat direction to the player and the flat forward.
  float TurnDot() const;
  /// Dot of the head's flat forward (not renormalised) and the direction from the rig to the zombie.
  float FacedDot() const;
  bool InState(const char* name) const;
  float StateTime() const;
  float StateLength() const;
  void SetBool(const char* name, bool v);
  void Play(int sfx) const;
};

}  // namespace game
