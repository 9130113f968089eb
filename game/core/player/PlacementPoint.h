#pragma once
// A point the player can be placed on, as the opening sees the start point.
// Declared in core so that the opening does not include the teleport points,
// which stand above core; the teleport area's TeleportPoint implements it.
#include "game/core/player/PlayerController.h"

namespace game {

class PlacementPoint {
 public:
  virtual ~PlacementPoint() = default;
  /// Places the player on this point with rotType; isFullReset as for a level
  /// reset. Safe in any per-frame call.
  virtual void TeleportToThis(PlayerController::RotationType rotType, bool isFullReset) = 0;
};

}  // namespace game
