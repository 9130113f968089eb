/*
 * Tests that a point lies beyond a limit, measuring with DistanceToPoint.
 */
#include "game/gameplay/ai/CheckDistanceGreater.h"

#include "game/gameplay/ai/CheckDistance.h"

namespace game {

using engine::bt::TaskStatus;

TaskStatus CheckDistanceGreater::OnUpdate() {
  float d = 0;
  if (!maxDistance.bound() || !DistanceToPoint(*this, target, targetPos, d)) return TaskStatus::Failure;
  // At exactly the limit both this task and CheckDistance answer Failure.
  return d > maxDistance->value ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace game
