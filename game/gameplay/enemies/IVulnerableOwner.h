#pragma once
// What an enemy's weak point calls when a ball hits it. The ambush zombie and
// the giant zombie implement it; their VulnerableSpot finds it on its owner
// object when the spot is created.
#include "engine/physics/Collision.h"

namespace game {

class VulnerableSpot;

class IVulnerableOwner {
 public:
  virtual ~IVulnerableOwner() = default;
  /// A ball hit the spot vs. Runs inside the spot's contact call, after the
  /// physics step; the owner decides what the hit does (a dead one ignores it).
  virtual void OnVulnerableSpotHit(VulnerableSpot* vs, const engine::Collision& col) = 0;
};

/// An enemy whose contact trigger stops hurting once the enemy is dead (the
/// giant zombie implements it on an object above its trigger). A trigger with
/// none among its parents counts its enemy as alive.
class IEnemyAlive {
 public:
  virtual ~IEnemyAlive() = default;
  /// Whether the enemy is alive now; safe in any contact or frame call.
  virtual bool IsEnemyAlive() const = 0;
};

/// The pixie that flies in circles: a ball knocks it out for a while
/// (FlyingPixie implements it on an object above the pixie's trigger).
class IKnockoutPixie {
 public:
  virtual ~IKnockoutPixie() = default;
  /// The pixie was knocked out; called from its trigger's respawn routine.
  virtual void OnDeath() = 0;
};

}  // namespace game
