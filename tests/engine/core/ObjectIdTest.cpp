// Run-time identities and the flags of helper objects made at run time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Inspect.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

class ObjectIds : public WorldFixture {};
class Part : public Component {};

TEST_F(ObjectIds, InstanceIdsNeverRepeatEvenWhenSlotsAreReused) {
  std::set<uint64_t> seen;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("o");
    Component* c = go->AddComponent<Part>();
    EXPECT_TRUE(seen.insert(go->instanceId()).second);
    EXPECT_TRUE(seen.insert(c->instanceId()).second);
    World::Current().DestroyImmediate(go);  // frees the slot for the next object
  }
  // Ids keep counting in a new world.
  world.reset();
  world = std::make_unique<World>();
  EXPECT_TRUE(seen.insert(GameObject::Create("n")->instanceId()).second);
}

TEST_F(ObjectIds, ObjectsFlaggedNotToBeSavedStayOutOfReportsOfTheirParent) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* cam = GameObject::Create("HiddenCam", canvas->transform());
  GameObject::Create("Label", canvas->transform());
  EXPECT_EQ(cam->hideFlags(), HideFlags::None);
  cam->SetHideFlags(HideFlags::HideAndDontSave);
  EXPECT_TRUE(cam->HasHideFlag(HideFlags::DontSave));
  EXPECT_TRUE(cam->HasHideFlag(HideFlags::HideInHierarchy));
  Json j = Inspect(canvas);
  ASSERT_EQ(j["children"].size(), 1u);
  EXPECT_EQ(j["children"][0]["name"], "Label");
  // Inspected on its own it is still reported.
  EXPECT_EQ(Inspect(cam)["name"], "HiddenCam");
  cam->SetHideFlags(HideFlags::HideInHierarchy);
  EXPECT_FALSE(cam->HasHideFlag(HideFlags::DontSave));
  EXPECT_EQ(Inspect(canvas)["children"].size(), 2u);
}

}  // namespace
