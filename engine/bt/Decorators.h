#pragma once
// The runtime's decorators. Each runs its one child; see Decorator in Task.h
// for when CanExecute is asked.
#include "engine/bt/Task.h"

namespace engine::bt {

/// Runs the child count times (or forever), one run a tick at most; answers
/// the child's last status. endOnFailure stops at the first Failure.
class Repeat : public Decorator {
 public:
  int count = 1;
  bool repeatForever = false;
  bool endOnFailure = false;

  bool CanExecute() override;
  void OnChildExecuted(TaskStatus s) override;

 protected:
  void BeginRun() override {
    Decorator::BeginRun();
    runs_ = 0;
    failed_ = false;
  }

 private:
  int runs_ = 0;
  bool failed_ = false;
};

/// Success for the child's Failure and the other way round.
class Invert : public Decorator {
 public:
  TaskStatus Decorate(TaskStatus s) override;
};

/// Success whatever the child answered.
class ReturnSuccess : public Decorator {
 public:
  TaskStatus Decorate(TaskStatus) override { return TaskStatus::Success; }
};

}  // namespace engine::bt
