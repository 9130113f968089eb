#pragma once
// What the teleport points and traps call on the ambush zombie they create
// (the zombie lives in a higher area and implements this). The creator makes
// the zombie from its template at the spawn pose, calls SetPlayer with the
// player rig's transform, then AttackNearby (the idle countdown) or Jump (a trap).
#include "engine/core/Transform.h"

namespace game {

class IAmbushZombie {
 public:
  virtual ~IAmbushZombie() = default;
  /// Stores the player rig's transform. Safe right after the zombie is created.
  virtual void SetPlayer(engine::Transform* playerTransform) = 0;
  /// Starts the ambush attack: rise, roar, one swipe once faced, leap away.
  virtual void AttackNearby(engine::Transform* playerTransform) = 0;
  /// Starts the trap's jump attack; nothing without a player.
  virtual void Jump() = 0;
};

}  // namespace game
