#pragma once
// The giant's swipe hitbox. It notes a player contact during a swipe and
// does nothing with it: the giant hurts only through its contact trigger
// (PlayerCollisionDamage); whether a swipe should hurt is left open.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/SphereCollider.h"

namespace game {

class GiantZombie_AI;

class GiantZombieHitbox : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<GiantZombieHitbox>& t);

  /// Authored: the giant it belongs to.
  engine::Handle<GiantZombie_AI> m_ai;
  /// The sphere collider on its own object, found when created.
  engine::Handle<engine::SphereCollider> collider;

  void OnCreate() override;
  /// Tests the other side for the player tag while the giant swipes; nothing follows.
  void OnCollisionEnter(const engine::Collision& col) override;
};

}  // namespace game
