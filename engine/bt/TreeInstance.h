#pragma once
// One tree's own tasks and variables, built from a TreeAsset, and its tick.
// Owned by a BehaviorTree component; tests and benchmarks may drive one alone.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/bt/Task.h"
#include "engine/bt/TreeAsset.h"

namespace engine::bt {

class TreeInstance {
 public:
  /// Builds every task (factory, owner, OnReset, then the authored fields) and
  /// variable. False with error "<file>: <node> (<Type>): <what>"; owner may be null.
  bool Build(const TreeAsset& asset, BehaviorTree* owner, std::string& error);

  /// One tick from where the last one left off: wakes the tasks first time, starts
  /// the root when it is not running. A root that finished in this tick restarts at
  /// the next (never twice in one tick). Returns the root's answer.
  TaskStatus Tick();
  /// Ends every running task (OnEnd, deepest first); the next tick starts the root afresh.
  void Abort();
  /// Asks a tick in progress to unwind at once and end its running tasks (a task
  /// disabled its own tree); outside a tick the same as Abort.
  void RequestStop();
  bool ticking() const { return ticking_; }
  bool awake() const { return awake_; }

  Task* root() const { return tasks_.empty() ? nullptr : tasks_[0].get(); }
  const std::vector<std::unique_ptr<Task>>& tasks() const { return tasks_; }
  /// The tree's variable of that name, or null.
  SharedVariable* FindVariable(const std::string& name) const;
  const std::vector<std::unique_ptr<SharedVariable>>& variables() const { return variables_; }

 private:
  std::vector<std::unique_ptr<Task>> tasks_;
  std::vector<std::unique_ptr<SharedVariable>> variables_;
  std::unordered_map<std::string, SharedVariable*> byName_;
  TreeRunner runner_;
  bool stop_ = false;
  bool ticking_ = false;
  bool awake_ = false;
};

}  // namespace engine::bt
