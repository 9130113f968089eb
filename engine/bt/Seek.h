#pragma once
// Walks the tree's object to a target over its path agent (PathAgent.h):
// the destination follows the target each tick; Success once the agent is
// within arriveDistance of it, Running until then. Failure without an agent,
// without a point to go to, or when no path reaches the point.
#include "engine/bt/PathAgent.h"
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace engine::bt {

class Seek : public Action {
 public:
  /// The object to reach; when it holds none, targetPosition is the point.
  Shared<SharedGameObject> target;
  Shared<SharedVector3> targetPosition;
  /// The agent's speed while seeking (metres per second).
  Shared<SharedFloat> speed;
  /// How near counts as arrived (metres along the path).
  Shared<SharedFloat> arriveDistance;

  Seek() {
    speed.Own(10.0f);
    arriveDistance.Own(0.2f);
  }
  void OnAwake() override;
  void OnStart() override;
  TaskStatus OnUpdate() override;
  /// Stops the agent, also when the tree ends the task early.
  void OnEnd() override;

 private:
  bool Point(Vector3& out) const;
  PathAgent* agent_ = nullptr;
  bool planned_ = false;
};

}  // namespace engine::bt
