/*
 * Steers the object's path agent toward a point looked up afresh each tick. OnAwake caches the
 * agent, OnStart readies it for a run, OnUpdate plans and measures, and OnEnd halts it.
 */
#include "engine/bt/Seek.h"

namespace engine::bt {

void Seek::OnAwake() { agent_ = GetComponent<PathAgent>(); }

bool Seek::Point(Vector3& out) const {
  if (target.holds()) {
    out = target->value->transform()->position();
    return true;
  }
  if (!targetPosition.bound()) return false;
  out = targetPosition->value;
  return true;
}

void Seek::OnStart() {
  if (!agent_) return;
  if (speed.bound()) agent_->SetSpeed(speed->value);
  agent_->SetIsStopped(false);
  // Forces a plan on the run's first tick, even when the agent's destination already equals the
  // point.
  planned_ = false;
}

TaskStatus Seek::OnUpdate() {
  Vector3 point;
  if (!agent_ || !arriveDistance.bound() || !Point(point)) return TaskStatus::Failure;
  // Re-plan only when the point moved: planning is the expensive part.
  if (!planned_ || agent_->destination() != point) {
    if (!agent_->SetDestination(point)) return TaskStatus::Failure;
    planned_ = true;
  }
  return agent_->remainingDistance() <= arriveDistance->value ? TaskStatus::Success : TaskStatus::Running;
}

void Seek::OnEnd() {
  if (agent_) agent_->SetIsStopped(true);
}

}  // namespace engine::bt
