/*
 * Backs the tree tests with tasks that log their calls into one shared list, and with a world that
 * registers those tasks and builds trees from JSON. SetUp registers the types before a test can
 * load a tree, then empties the list. Spawn empties it again once the tree is built, so TakeCalls
 * hands over just what happened since.
 */
#include "tests/engine/bt/BtFixture.h"

#include "engine/bt/BtTypes.h"
#include "engine/core/GameObject.h"

namespace engine::bt::test {

std::vector<std::string>& Calls() {
  static std::vector<std::string> c;
  return c;
}

void Probe::OnReset() {
  Calls().push_back("reset");
  value.Unbind();
}

void Probe::OnStart() {
  ticks_ = 0;
  Calls().push_back(id + ".start");
}

TaskStatus Probe::OnUpdate() {
  Calls().push_back(id + ".update");
  if (disableTree) {
    // Cleared before the disable, so a later run of this probe does not disable the tree again.
    disableTree = false;
    tree()->SetEnabled(false);
  }
  // With runningTicks 2, ticks_ is 0 and then 1, giving Running twice; the third update sees 2 and
  // answers result.
  if (ticks_++ < runningTicks) return TaskStatus::Running;
  return result;
}

bool Gate::CanExecute() {
  ++asked;
  // Once the child has answered, further asks are refused here and leave refusals alone.
  if (last_ != TaskStatus::Inactive) return false;
  if (refusals > 0) {
    --refusals;
    return false;
  }
  return true;
}

void Gate::OnChildExecuted(TaskStatus s) { last_ = s; }

void RegisterBtTestTypes() {
  RegisterBtTypes();
  TaskRegistry::Register<Probe>("Probe")
      .Field("id", &Probe::id)
      .Field("result", &Probe::result)
      .Field("runningTicks", &Probe::runningTicks)
      .Field("disableTree", &Probe::disableTree)
      .Field("value", &Probe::value);
  TaskRegistry::Register<Gate>("Gate").Field("refusals", &Gate::refusals);
  TaskRegistry::Register<Resetting>("Resetting").Field("field", &Resetting::field);
  TaskRegistry::Register<Needy>("Needy").Required("must", &Needy::must);
}

void BtWorld::SetUp() {
  WorldFixture::SetUp();
  RegisterBtTestTypes();
  Calls().clear();
}

std::shared_ptr<TreeAsset> BtWorld::Tree(const std::string& json) {
  std::string error;
  auto t = TreeAsset::FromText(json, "test.json", error);
  EXPECT_TRUE(t) << error;
  return t;
}

BehaviorTree* BtWorld::Spawn(const std::string& json, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  auto* bt = go->AddComponent<BehaviorTree>();
  bt->SetTree(Tree(json));
  Calls().clear();  // the reset steps of the build
  return bt;
}

std::string BtWorld::TakeCalls() {
  std::string out;
  for (const std::string& c : Calls()) out += (out.empty() ? "" : " ") + c;
  Calls().clear();
  return out;
}

}  // namespace engine::bt::test
