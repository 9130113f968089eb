#include "engine/bt/Composites.h"

namespace engine::bt {

namespace {
// Sequence and Selector differ only in which answer ends the run early.
TaskStatus RunInOrder(TreeRunner& runner, const std::vector<Task*>& children, size_t& current, TaskStatus stopOn) {
  while (current < children.size()) {
    Task& c = *children[current];
    if (!c.running() && runner.FinishedThisTick(c)) return TaskStatus::Running;
    TaskStatus s = runner.Run(c);
    if (runner.stopping() || s == TaskStatus::Running) return TaskStatus::Running;
    if (s == stopOn) return s;
    ++current;
  }
  return stopOn == TaskStatus::Failure ? TaskStatus::Success : TaskStatus::Failure;
}
}  // namespace

TaskStatus Sequence::Execute(TreeRunner& runner) {
  return RunInOrder(runner, children(), current_, TaskStatus::Failure);
}

TaskStatus Selector::Execute(TreeRunner& runner) {
  return RunInOrder(runner, children(), current_, TaskStatus::Success);
}

void Parallel::BeginRun() {
  // The first run sizes the flags; every later one only clears them (no allocation in a tick).
  if (done_.size() != children().size())
    done_.assign(children().size(), 0);
  else
    for (char& d : done_) d = 0;
}

TaskStatus Parallel::Execute(TreeRunner& runner) {
  bool anyRunning = false;
  for (size_t i = 0; i < children().size(); ++i) {
    if (done_[i]) continue;
    Task& c = *children()[i];
    TaskStatus s = runner.Run(c);
    if (runner.stopping()) return TaskStatus::Running;
    if (s == TaskStatus::Failure) {
      for (Task* other : children()) runner.Abort(*other);
      return TaskStatus::Failure;
    }
    if (s == TaskStatus::Running)
      anyRunning = true;
    else
      done_[i] = 1;
  }
  return anyRunning ? TaskStatus::Running : TaskStatus::Success;
}

}  // namespace engine::bt
