#pragma once
// A registry of the teleport points below it, with a search for the closest
// point in a direction. The game's own code does not use it; a level may.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace game {

class TeleportPoint;

class TeleportManager : public engine::Component {
 public:
  /// Replaced when the manager is created by every TeleportPoint on its object and its children.
  std::vector<engine::Handle<TeleportPoint>> teleportSpots;

  /// The nearest point p (below 9999 m; the first on a tie) with
  /// dot(unit(p - location), direction) > 1 - maximumAngle, or null. direction
  /// is used as given (a unit vector makes 1 - maximumAngle the cosine of the
  /// widest angle); maximumAngle outside 0..2 is clamped with a warning.
  TeleportPoint* FindClosestInDirection(engine::Vector3 direction, engine::Vector3 location, float maximumAngle);

  /// Collects the points.
  void OnCreate() override;

  static void Reflect(engine::TypeBuilder<TeleportManager>& t);
};

}  // namespace game
