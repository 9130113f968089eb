#include "engine/bt/BehaviorTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine::bt {

void BehaviorTree::Reflect(TypeBuilder<BehaviorTree>& t) {
  t.Field("tree", &BehaviorTree::tree).Field("restartWhenComplete", &BehaviorTree::restartWhenComplete);
}

bool BehaviorTree::Rebuild() {
  built_ = false;
  if (!tree) return false;
  std::string error;
  if (!instance_.Build(*tree, this, error)) {
    Log::Error("BehaviorTree on \"" + name() + "\": " + error);
    return false;
  }
  built_ = true;
  return true;
}

bool BehaviorTree::SetTree(std::shared_ptr<TreeAsset> asset) {
  instance_.RequestStop();
  tree = std::move(asset);
  status_ = TaskStatus::Inactive;
  finished_ = false;
  // Before creation the build waits for OnCreate, like one from the scene file.
  return created() ? Rebuild() : static_cast<bool>(tree);
}

void BehaviorTree::OnCreate() { Rebuild(); }

void BehaviorTree::OnEnable() {
  // Enabling restarts: whatever ran before the disable was ended then.
  finished_ = false;
  status_ = TaskStatus::Inactive;
}

void BehaviorTree::OnUpdate() {
  if (!built_ || finished_) return;
  ++ticks_;
  status_ = instance_.Tick();
  if (!restartWhenComplete && (status_ == TaskStatus::Success || status_ == TaskStatus::Failure)) finished_ = true;
}

void BehaviorTree::OnDisable() {
  // Inside the tree's own tick the tasks above the caller are still on the stack:
  // the tick unwinds first and ends them on its way out.
  instance_.RequestStop();
  status_ = TaskStatus::Inactive;
}

void BehaviorTree::OnDestroy() { instance_.RequestStop(); }

}  // namespace engine::bt
