/*
 * Decides when Repeat may run its child again and how Invert swaps its answer.
 */
#include "engine/bt/Decorators.h"

namespace engine::bt {

bool Repeat::CanExecute() {
  if (endOnFailure && failed_) return false;
  // With count 2, runs_ of 0 and 1 pass and 2 does not.
  return repeatForever || runs_ < count;
}

void Repeat::OnChildExecuted(TaskStatus s) {
  ++runs_;
  if (s == TaskStatus::Failure) failed_ = true;
}

TaskStatus Invert::Decorate(TaskStatus s) {
  if (s == TaskStatus::Success) return TaskStatus::Failure;
  if (s == TaskStatus::Failure) return TaskStatus::Success;
  return s;
}

}  // namespace engine::bt
