/*
 * Tests the direction to a target first and its distance second; objects in between are not
 * considered.
 */
#include "game/gameplay/ai/CheckSight.h"

namespace game {

using engine::Vector3;
using engine::bt::TaskStatus;

TaskStatus CheckSight::OnUpdate() {
  if (!target.holds() || !transform()) return TaskStatus::Failure;
  Vector3 to = target->value->transform()->position() - transform()->position();
  // The angle counts to either side, so 45 spans 90 degrees in total; the negated test also fails
  // a NaN angle.
  if (!(Vector3::Angle(transform()->forward(), to.normalized()) < fieldOfViewAngle)) return TaskStatus::Failure;
  if (maxDistance > 0 && to.magnitude() > maxDistance) return TaskStatus::Failure;
  return TaskStatus::Success;
}

}  // namespace game
