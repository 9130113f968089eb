#pragma once
// A world with the tree types registered, a probe task that records its
// calls, and helpers to build a tree on an object from inline JSON.
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/TaskRegistry.h"
#include "tests/support/WorldFixture.h"

namespace engine::bt::test {

/// Every call made on a Probe, as "<id>.<call>", in order.
std::vector<std::string>& Calls();

/// Answers `result` after `runningTicks` ticks of Running; records its calls.
/// disableTree makes its first update disable its own tree.
class Probe : public Action {
 public:
  std::string id;
  TaskStatus result = TaskStatus::Success;
  int runningTicks = 0;
  bool disableTree = false;
  Shared<SharedFloat> value;

  void OnReset() override;
  void OnAwake() override { Calls().push_back(id + ".awake"); }
  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override { Calls().push_back(id + ".end"); }

 private:
  int ticks_ = 0;
};

/// A decorator that refuses until `refusals` CanExecute calls have been made, then runs its child once.
class Gate : public Decorator {
 public:
  int refusals = 0;
  bool CanExecute() override;
  void OnChildExecuted(TaskStatus s) override;

  int asked = 0;

 private:
  TaskStatus last_ = TaskStatus::Inactive;
};

/// Unbinds its field in its reset step (as some of the game's tasks do).
class Resetting : public Action {
 public:
  Shared<SharedFloat> field;
  void OnReset() override { field.Unbind(); }
  TaskStatus OnUpdate() override { return field.bound() ? TaskStatus::Success : TaskStatus::Failure; }
};

/// A task with a field every node must set.
class Needy : public Action {
 public:
  int must = 0;
};

void RegisterBtTestTypes();

class BtWorld : public engine::test::WorldFixture {
 protected:
  void SetUp() override;
  /// A tree from text; fails the test with the error when it does not load.
  std::shared_ptr<TreeAsset> Tree(const std::string& json);
  /// An object carrying a BehaviorTree with that tree (created and enabled).
  BehaviorTree* Spawn(const std::string& json, const std::string& name = "Agent");
  /// A one-probe-per-line summary of Calls(), then clears it.
  std::string TakeCalls();
};

}  // namespace engine::bt::test
