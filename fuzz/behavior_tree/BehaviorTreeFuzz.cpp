// Behaviour-tree files: a file either loads or fails with an error naming it;
// a loaded one is built on an object and ticked for a few frames, disabled
// and enabled again, with every variable left as the file made it.
#include "app/Modules.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/TreeAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fuzz/support/FuzzInput.h"

using namespace engine;
using namespace engine::bt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (fuzz::QuietLog(), stackfall::RegisterModules(), true);
  (void)ready;
  std::string path = fuzz::WriteScratch("ai/Fuzz.json", data, size);
  World world;
  std::string error;
  auto tree = TreeAsset::LoadAsset(path, error);
  if (!tree) {
    FUZZ_CHECK(error.rfind(path, 0) == 0, "the error does not start with the file: " + error);
    return 0;
  }
  FUZZ_CHECK(!tree->nodes.empty(), "a tree loaded without a root");
  GameObject* go = GameObject::Create("Fuzz");
  auto* bt = go->AddComponent<BehaviorTree>();
  FUZZ_CHECK(bt->SetTree(tree), "a tree that loaded did not build");
  for (int frame = 0; frame < 6; ++frame) {
    if (frame == 3) bt->SetEnabled(false);
    if (frame == 4) bt->SetEnabled(true);
    world.Step(1.0f / 72.0f);
  }
  return 0;
}
