#include "engine/bt/Task.h"

#include "engine/bt/BehaviorTree.h"

namespace engine::bt {

GameObject* Task::gameObject() const { return tree_ ? tree_->gameObject() : nullptr; }

Transform* Task::transform() const { return tree_ ? tree_->transform() : nullptr; }

TaskStatus Task::Execute(TreeRunner&) { return OnUpdate(); }

TaskStatus Decorator::Execute(TreeRunner& runner) {
  for (;;) {
    Task& c = child();
    // CanExecute is asked only before a start: a running child is resumed as it is,
    // so a decorator that counts its refusals (a cool-down) is not asked twice.
    if (!c.running()) {
      // One CanExecute per start of the child: a yes given to a child that already
      // finished in this tick is kept for the next tick, where the child starts.
      if (!approved_ && !CanExecute()) return childRan_ ? Decorate(lastChild_) : TaskStatus::Failure;
      approved_ = true;
      if (runner.FinishedThisTick(c)) return TaskStatus::Running;
      approved_ = false;
    }
    TaskStatus s = runner.Run(c);
    if (runner.stopping() || s == TaskStatus::Running) return TaskStatus::Running;
    childRan_ = true;
    lastChild_ = s;
    OnChildExecuted(s);
  }
}

TaskStatus TreeRunner::Run(Task& t) {
  if (!t.running_) {
    t.running_ = true;
    t.status_ = TaskStatus::Running;
    t.BeginRun();
    t.OnStart();
    if (stopping()) return TaskStatus::Running;
  }
  TaskStatus s = t.Execute(*this);
  // Disabled inside the tick: leave every task as it is; the tree ends them all
  // once the call stack has unwound.
  if (stopping() || s == TaskStatus::Running) return TaskStatus::Running;
  if (s == TaskStatus::Inactive) s = TaskStatus::Failure;
  t.running_ = false;
  t.status_ = s;
  t.finishedTick_ = tick_;
  t.OnEnd();
  return s;
}

void TreeRunner::Abort(Task& t) {
  if (!t.running_) return;
  if (auto* p = dynamic_cast<ParentTask*>(&t))
    for (Task* c : p->children()) Abort(*c);
  t.running_ = false;
  t.status_ = TaskStatus::Inactive;
  t.OnEnd();
}

}  // namespace engine::bt
