#pragma once
// Conditional: Success while the point is farther than maxDistance (strictly);
// the point as CheckDistance takes it. maxDistance has no default: left
// unbound, the task answers Failure.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace game {

class CheckDistanceGreater : public engine::bt::Conditional {
 public:
  engine::bt::Shared<engine::bt::SharedGameObject> target;
  engine::bt::Shared<engine::bt::SharedVector3> targetPos;
  engine::bt::Shared<engine::bt::SharedFloat> maxDistance;

  void OnAwake() override {}
  engine::bt::TaskStatus OnUpdate() override;
};

}  // namespace game
