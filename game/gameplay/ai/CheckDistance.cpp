/*
 * Measures how far a task's owner is from a point and compares that with a limit; the measuring is
 * a free function so that CheckDistanceGreater can share it.
 */
#include "game/gameplay/ai/CheckDistance.h"

namespace game {

using engine::bt::TaskStatus;

bool DistanceToPoint(const engine::bt::Task& task, const engine::bt::Shared<engine::bt::SharedGameObject>& target,
                     const engine::bt::Shared<engine::bt::SharedVector3>& targetPos, float& out) {
  if (!targetPos.bound() || !task.transform()) return false;
  engine::Vector3 point = target.holds() ? target->value->transform()->position() : targetPos->value;
  out = engine::Vector3::Distance(point, task.transform()->position());
  return true;
}

TaskStatus CheckDistance::OnUpdate() {
  float d = 0;
  if (!maxDistance.bound() || !DistanceToPoint(*this, target, targetPos, d)) return TaskStatus::Failure;
  // With a limit of 5, a distance of 4.9 succeeds and exactly 5 fails.
  return d < maxDistance->value ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace game
