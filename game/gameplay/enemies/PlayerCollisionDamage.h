#pragma once
// One trigger component that the scene configures by flags for three kinds of
// enemy: on a giant zombie it hurts a player who walks into its trigger (while
// the giant is alive); on a pixie a ball kills the pixie (death particle, fade,
// removal with its parent, dropped pickups); on a circling pixie a ball knocks
// it out for 10 s, after which it fades back in at 0.65 opacity. The fades act
// on the renderer's own material copy, never on the shared material, so one
// pixie fading does not fade every pixie of the level.
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class PlayerCollisionDamage : public engine::Component {
 public:
  /// Seconds of the death and knock-out fades, of the knock-out, and the delay of the pixie's removal.
  static constexpr float kFadeSeconds = 0.75f;
  static constexpr float kKnockoutSeconds = 10.0f;
  static constexpr float kRemoveDelay = 0.04f;
  /// Opacity a circling pixie comes back at.
  static constexpr float kRespawnAlpha = 0.65f;

  // Fields, in declaration order.
  /// Played when a ball kills or knocks out the enemy; authored.
  engine::Handle<engine::render::ParticleSystem> OnDeathParticle;
  /// Played when a circling pixie comes back; authored.
  engine::Handle<engine::render::ParticleSystem> RespawnParticle;
  /// The player rig's transform, found before the first frame.
  engine::Handle<engine::Transform> playercontroller;
  /// The own copy of the first renderer's material among the object and its
  /// children (a skinned renderer's when the first has none), taken when created.
  std::shared_ptr<engine::render::Material> m_Material;
  /// The component belongs to a giant zombie: it hurts the player on contact.
  bool IsGiantZombie = false;
  /// The component belongs to a pixie: a kill removes the parent object.
  bool IsPixie = false;
  /// A ball knocks the pixie out and it respawns.
  bool IsCirclingPixie = false;
  /// The circling pixie's collider, off while it is knocked out; authored.
  engine::Handle<engine::Collider> CirclingCollider;
  /// A ball kills the enemy (death routine).
  bool destroySelfOnHit = true;
  /// Balls entering the trigger are consumed and trigger the ball reactions; otherwise ignored.
  bool DestroyBallOnTrigger = false;
  /// Pickups dropped on the first ball hit of each life; authored, optional.
  std::vector<engine::TemplateRef> DropTemplate;
  /// A consumed ball stops the contact damage for good.
  bool shutOffAfterHit = false;
  /// Contact damage is armed.
  bool canDealDamage = true;
  /// The drops of the current life have been made.
  bool droppedItems = false;
  /// The animation state machine on the component's own object, taken when created.
  engine::Handle<engine::anim::Animator> m_animator;

  /// Takes the material copy and the animator.
  void OnCreate() override;
  /// Finds the player rig.
  void OnStart() override;
  /// The player (giant zombie) and balls (when DestroyBallOnTrigger).
  void OnTriggerEnter(engine::Collider* other) override;

  static void Reflect(engine::TypeBuilder<PlayerCollisionDamage>& t);

 private:
  void HitByBall(engine::Collider* ball);
  void Drop(engine::Vector3 ballPosition);
  void SetAnimatorBool(const char* name, bool value);
  void Warn(const std::string& what);
  static void PlayIfSet(const engine::Handle<engine::render::ParticleSystem>& ps);
  engine::Routine WaitForDeath();
  engine::Routine PixieRespawner();
  engine::Routine FadeTo(std::shared_ptr<engine::render::Material> m, float alpha, float duration);

  std::vector<std::string> warned_;
};

}  // namespace game
