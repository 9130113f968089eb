#pragma once
// The tasks a behaviour tree is made of, and the calls the tree makes into
// them. Every call runs inside the owning BehaviorTree's tick (its OnUpdate),
// on the game thread; any engine call is safe there, including disabling or
// deactivating the tree itself (the tick then unwinds and ends the running
// tasks). Nothing here allocates while a tree ticks.
//
// The order of calls on one task:
//   OnReset   once, when the tree is built, before the authored field values
//             are applied (so a reset that clears a field cannot wipe a binding)
//   OnAwake   once, at the tree's first tick, after every task is built
//   OnStart   each time the task begins to run
//   OnUpdate  each tick while it runs (leaves; parents run their children)
//   OnEnd     when it finishes with Success or Failure, or is ended early
//             (the tree disabled, a Parallel sibling failed)
// A task finishes at most once per tick: a parent that would start a child
// again in the tick the child finished waits for the next tick, so a loop of
// tasks that all finish at once (a Repeat of an instant child) costs one pass
// a frame instead of hanging the frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/bt/TaskStatus.h"
#include "engine/core/GameObject.h"

namespace engine::bt {

class BehaviorTree;
class TreeRunner;
struct TaskType;

class Task {
 public:
  virtual ~Task() = default;

  /// Once, when the tree is built, before the authored values are applied.
  virtual void OnReset() {}
  /// Once, at the tree's first tick; partners found by type or name are looked up here.
  virtual void OnAwake() {}
  /// Each time the task begins to run.
  virtual void OnStart() {}
  /// Each tick while it runs; Inactive counts as Failure.
  virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
  /// When it finished or was ended early.
  virtual void OnEnd() {}

  /// The tree that owns the task and its object (set before OnReset).
  BehaviorTree* tree() const { return tree_; }
  GameObject* gameObject() const;
  Transform* transform() const;
  template <class T>
  T* GetComponent() const {
    GameObject* go = gameObject();
    return go ? go->GetComponent<T>() : nullptr;
  }

  /// Running while it runs; otherwise the status it last finished with (Inactive before).
  TaskStatus status() const { return status_; }
  bool running() const { return running_; }
  /// The type name, or the node's authored "name".
  const std::string& label() const { return label_; }
  const TaskType* type() const { return type_; }

 protected:
  /// What one tick of the task does; leaves run OnUpdate, parents their children.
  virtual TaskStatus Execute(TreeRunner& runner);
  /// Clears a parent's progress before OnStart; leaves have none.
  virtual void BeginRun() {}

 private:
  friend class TreeRunner;
  friend class TreeInstance;
  BehaviorTree* tree_ = nullptr;
  const TaskType* type_ = nullptr;
  std::string label_;
  TaskStatus status_ = TaskStatus::Inactive;
  bool running_ = false;
  uint32_t finishedTick_ = 0;
};

/// A task that does something and answers.
class Action : public Task {};
/// A task that tests something and answers Success or Failure.
class Conditional : public Task {};

/// A task with children (owned by the tree instance).
class ParentTask : public Task {
 public:
  const std::vector<Task*>& children() const { return children_; }

 private:
  friend class TreeInstance;
  std::vector<Task*> children_;
};

/// Runs its children in an order of its own.
class Composite : public ParentTask {};

/// Runs its one child, and decides whether it runs, again, and what it answers.
/// The tree asks CanExecute once before every start of the child (never while
/// the child is running); when it refuses before the child ever ran, the
/// decorator answers Failure without Decorate; when it refuses after, the
/// decorator answers Decorate(the child's last answer) in the same tick.
class Decorator : public ParentTask {
 public:
  /// Before each start of the child. The default lets it run once.
  virtual bool CanExecute() { return !childRan_; }
  /// After the child finished with Success or Failure.
  virtual void OnChildExecuted(TaskStatus childStatus) { (void)childStatus; }
  /// The decorator's answer once CanExecute refuses after the child ran.
  virtual TaskStatus Decorate(TaskStatus childStatus) { return childStatus; }

  Task& child() const { return *children()[0]; }
  bool childRan() const { return childRan_; }
  TaskStatus lastChildStatus() const { return lastChild_; }

 protected:
  TaskStatus Execute(TreeRunner& runner) override;
  void BeginRun() override {
    childRan_ = false;
    approved_ = false;
    lastChild_ = TaskStatus::Inactive;
  }

 private:
  bool childRan_ = false;
  bool approved_ = false;
  TaskStatus lastChild_ = TaskStatus::Inactive;
};

/// Runs tasks for one tree tick; handed to Execute so parents can run children.
class TreeRunner {
 public:
  /// Starts t when it is not running, ticks it once, ends it when it finished.
  TaskStatus Run(Task& t);
  /// Ends t and every running task below it (OnEnd, deepest first).
  void Abort(Task& t);
  /// t finished in this tick already (starting it again waits for the next).
  bool FinishedThisTick(const Task& t) const { return t.finishedTick_ == tick_; }
  /// The tree was disabled inside the tick: every parent returns at once.
  bool stopping() const { return *stop_; }

 private:
  friend class TreeInstance;
  uint32_t tick_ = 0;
  const bool* stop_ = nullptr;
};

}  // namespace engine::bt
