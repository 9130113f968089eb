#include "game/gameplay/ai/RotateTowards.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;
using engine::bt::TaskStatus;

TaskStatus RotateTowards::OnUpdate() {
  if (!target.holds() || !transform()) return TaskStatus::Failure;
  Vector3 flat = target->value->transform()->position() - transform()->position();
  flat.y = 0;
  // A look rotation along a zero direction is undefined: stay as we are.
  if (flat.sqrMagnitude() < 1e-12f) return TaskStatus::Success;
  Quaternion yaw = Quaternion::LookRotation(flat.normalized());
  float t = std::min(1.0f, 10.0f * engine::Time::DeltaTime());
  transform()->SetRotation(Quaternion::Lerp(transform()->rotation(), yaw, t));
  return TaskStatus::Success;
}

}  // namespace game
