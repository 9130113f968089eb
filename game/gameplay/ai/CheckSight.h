#pragma once
// Conditional: Success while the target lies within fieldOfViewAngle degrees
// of the owner's forward (strictly) and, when maxDistance is above 0, no
// farther than maxDistance. Failure without a target object.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace game {

class CheckSight : public engine::bt::Conditional {
 public:
  engine::bt::Shared<engine::bt::SharedGameObject> target;
  /// Degrees between the forward and the direction to the target.
  float fieldOfViewAngle = 0;
  /// Metres; 0 or less means no limit.
  float maxDistance = 0;

  void OnAwake() override {}
  engine::bt::TaskStatus OnUpdate() override;
};

}  // namespace game
