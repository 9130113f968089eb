#pragma once
// The runtime's composites. Each runs its children in file order and keeps
// its place across ticks while a child is running.
#include <vector>

#include "engine/bt/Task.h"

namespace engine::bt {

/// Runs children until one fails: Failure then; Success when all succeeded.
class Sequence : public Composite {
 protected:
  TaskStatus Execute(TreeRunner& runner) override;
  void BeginRun() override { current_ = 0; }

 private:
  size_t current_ = 0;
};

/// Runs children until one succeeds: Success then; Failure when all failed.
class Selector : public Composite {
 protected:
  TaskStatus Execute(TreeRunner& runner) override;
  void BeginRun() override { current_ = 0; }

 private:
  size_t current_ = 0;
};

/// Ticks every child each tick: Failure as soon as one fails (the others are
/// ended), Success once all have succeeded, Running until then.
class Parallel : public Composite {
 protected:
  TaskStatus Execute(TreeRunner& runner) override;
  void BeginRun() override;

 private:
  std::vector<char> done_;  // sized once, at the first run
};

}  // namespace engine::bt
