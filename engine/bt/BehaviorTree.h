#pragma once
// The component that runs a tree asset on its object, one tick per frame in
// its OnUpdate. Scene fields: tree ({"tree": "ai/giant.json"}),
// restartWhenComplete (true: a finished root starts again at the next tick).
//
// Lifecycle: the tasks are built when the component is created (each task's
// reset step, then the file's values), woken at the first tick, and ticked
// while the component is enabled and its object active. Disabling it (or
// deactivating the object) ends every running task, also from inside the
// tree's own tick; enabling it again starts the root afresh (tasks are not
// woken a second time).
#include <memory>
#include <string>

#include "engine/bt/TreeAsset.h"
#include "engine/bt/TreeInstance.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"

namespace engine::bt {

class BehaviorTree : public Component {
 public:
  /// The asset; set in the scene or with SetTree.
  std::shared_ptr<TreeAsset> tree;
  /// When false, a root that finished stays finished until the tree is enabled again.
  bool restartWhenComplete = true;

  static void Reflect(TypeBuilder<BehaviorTree>& t);

  /// Replaces the asset and rebuilds the tasks (running ones are ended first).
  /// False with an error line naming the object when the build fails.
  bool SetTree(std::shared_ptr<TreeAsset> asset);

  /// The root's answer at the last tick (Inactive before the first and after an end).
  TaskStatus status() const { return status_; }
  /// Ticks so far (frames the tree ran).
  int tickCount() const { return ticks_; }
  TreeInstance& instance() { return instance_; }
  const TreeInstance& instance() const { return instance_; }

  /// The tree's variable of that name and kind, or null; safe any time after creation.
  template <class V>
  V* GetVariable(const std::string& name) const {
    SharedVariable* v = instance_.FindVariable(name);
    return v && v->kind() == VariableKinds::Of<V>() ? static_cast<V*>(v) : nullptr;
  }

  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool Rebuild();
  TreeInstance instance_;
  TaskStatus status_ = TaskStatus::Inactive;
  bool built_ = false;
  bool finished_ = false;
  int ticks_ = 0;
};

}  // namespace engine::bt
