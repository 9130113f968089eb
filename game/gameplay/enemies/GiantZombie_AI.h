#pragma once
// The giant zombie's controller: feeds its animator from how it moves and
// whether the player is near, plays the swipe, spawn and death on request,
// and dies when a ball hits its vulnerable spot. Its decisions come from the
// behaviour tree on its object (assets/ai/GiantZombie.json), which walks it
// with the navigation agent on the same object.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/gameplay/enemies/IVulnerableOwner.h"

namespace game {

class GiantZombie_AI : public engine::Component, public IVulnerableOwner, public IEnemyAlive {
 public:
  enum class GiantZombieAnimationType { Spawn = 0, Die = 1, Swipe = 2 };

  static void Reflect(engine::TypeBuilder<GiantZombie_AI>& t);

  /// The first animator on the object or below it, found when created.
  engine::Handle<engine::anim::Animator> m_GraphicsAnimator;
  /// The first object tagged "Player" (the player rig), found when created.
  engine::Handle<engine::Transform> m_playerTransform;
  /// The navigation agent on the same object, found when created; its can-move and is-stopped flags are read.
  engine::Handle<engine::nav::NavMeshAgent> m_AI;
  /// Its position at the end of the previous frame.
  engine::Vector3 lastPosition{};
  static constexpr float ZOMBIE_SPAWN_DISTANCE = 15.0f;
  bool m_playerInRange = false;
  /// Cleared by death, set again by the level reset.
  bool alive = true;
  /// A swipe is playing; cleared by the level reset and when the object is switched off.
  bool swiping = false;
  /// The running swipe, kept until its cool-down has ended.
  engine::RoutineHandle swipeRoutine;
  /// Where it stood when created: the centre of its wander area.
  engine::Vector3 SpawnPosition{};

  /// Swipe (unless one or its cool-down runs), Die (death pose, not alive, tree off) or Spawn
  /// ("PlayerInRange"). Safe in any frame call and in tree ticks.
  void PlayAnimation(GiantZombieAnimationType type);
  /// Switches the behaviour tree on its object on or off (death, level reset).
  void EnableBehaviorTree(bool enabled);
  /// The kill, for every ball on the spot, alive or not: the death, and Die 8 s later.
  void OnVulnerableSpotHit(VulnerableSpot* vs, const engine::Collision& col) override;
  /// Switches its object off; invoked 8 s after each kill hit (nothing cancels it).
  void Die();
  bool IsEnemyAlive() const override { return alive; }

  void OnCreate() override;
  void OnUpdate() override;
  /// Ends an interrupted swipe: without this, a giant switched off mid-swipe
  /// (the player left its zone) kept the routine's handle and never swiped again.
  void OnDisable() override;

 private:
  engine::Routine HandleSwipe();
  void SetBool(const char* name, bool value);
};

}  // namespace game

template <>
struct engine::EnumNames<game::GiantZombie_AI::GiantZombieAnimationType> {
  static constexpr std::pair<const char*, game::GiantZombie_AI::GiantZombieAnimationType> kNames[] = {
      {"Spawn", game::GiantZombie_AI::GiantZombieAnimationType::Spawn},
      {"Die", game::GiantZombie_AI::GiantZombieAnimationType::Die},
      {"Swipe", game::GiantZombie_AI::GiantZombieAnimationType::Swipe}};
};
