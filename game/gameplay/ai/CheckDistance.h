#pragma once
// Conditional: Success while the point is nearer than maxDistance (strictly).
// The point is the target object's position when target holds one, otherwise
// targetPos. Failure when targetPos or maxDistance is unbound (targetPos is a
// precondition even with a target object).
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace game {

class CheckDistance : public engine::bt::Conditional {
 public:
  engine::bt::Shared<engine::bt::SharedGameObject> target;
  engine::bt::Shared<engine::bt::SharedVector3> targetPos;
  engine::bt::Shared<engine::bt::SharedFloat> maxDistance;

  CheckDistance() { maxDistance.Own(0.0f); }
  void OnAwake() override {}
  engine::bt::TaskStatus OnUpdate() override;
};

/// The distance CheckDistance and CheckDistanceGreater compare; false when the
/// point or the owner cannot be read.
bool DistanceToPoint(const engine::bt::Task& task, const engine::bt::Shared<engine::bt::SharedGameObject>& target,
                     const engine::bt::Shared<engine::bt::SharedVector3>& targetPos, float& out);

}  // namespace game
