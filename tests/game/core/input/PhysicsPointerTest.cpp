// The pointer against the physics world's own sphere cast: a sphere collider on
// the pointer layer in front of the remote gets one enter, stays, and one exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/input/ChestBeam.h"
#include "game/core/input/ControllerWorldForward.h"
#include "tests/game/core/input/GoRig.h"
#include "tests/game/core/input/InputTestSupport.h"

namespace game::test {
namespace {

// Counts the pointer's calls. Enter and exit still run the base behaviour first, so the target
// acts like an ordinary one; stay just counts.
class CountingTarget : public PointerIOBJ {
 public:
  int enters = 0, stays = 0, exits = 0;
  void OnPointerEnter() override {
    PointerIOBJ::OnPointerEnter();
    ++enters;
  }
  void OnPointerStay() override { ++stays; }
  void OnPointerExit() override {
    PointerIOBJ::OnPointerExit();
    ++exits;
  }
};

class PhysicsPointerTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    engine::RegisterPhysicsTypes();
    // This type is local to the file, so the shared fixture's registration cannot include it.
    engine::TypeRegistry::Register<CountingTarget>("CountingTarget");
  }
};

TEST_F(PhysicsPointerTest, ATargetInFrontIsEnteredOnceStayedOnAndExitedOnce) {
  GoRig rig = BuildGoRig();
  rig.remote->AddComponent<ControllerWorldForward>();
  rig.rig->AddComponent<ChestBeam>();
  // Lets the rig take up the remote's pose before the target is placed 6 units along the hand's
  // forward direction.
  Frames(1);
  engine::Transform* hand = rig.remote->transform();
  engine::GameObject* go = Make("Target", kPointerLayer, hand->position() + hand->forward() * 6.0f);
  go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  auto* t = go->AddComponent<CountingTarget>();

  // The first of the five frames gives the enter and the other four give stays; a frame never
  // counts as both.
  Frames(5);
  EXPECT_EQ(t->enters, 1);
  EXPECT_EQ(t->stays, 4);
  EXPECT_EQ(t->exits, 0);
  EXPECT_EQ(rig.controls->GetPointerCurrentObject(), go->transform());

  const engine::xr::Pose* p = devices().fedControllerPose(engine::xr::Hand::Right);
  // Keeps the position and turns just the aim, so the target is lost by direction alone. The exit
  // comes once, and stays remains at 4.
  devices().SetControllerPose(engine::xr::Hand::Right, {p->position, engine::Quaternion::Euler(0, 70, 0)});
  Frames(3);
  EXPECT_EQ(t->enters, 1);
  EXPECT_EQ(t->stays, 4);
  EXPECT_EQ(t->exits, 1);
  EXPECT_EQ(rig.controls->GetPointerCurrentObject(), nullptr);
}

TEST_F(PhysicsPointerTest, AWallInFrontHidesTheTarget) {
  GoRig rig = BuildGoRig();
  rig.remote->AddComponent<ControllerWorldForward>();
  rig.rig->AddComponent<ChestBeam>();
  Frames(1);
  engine::Transform* hand = rig.remote->transform();
  engine::GameObject* go = Make("Target", kPointerLayer, hand->position() + hand->forward() * 6.0f);
  go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  auto* t = go->AddComponent<CountingTarget>();
  Frames(2);
  // Proves the target was reachable before the wall goes up; otherwise the missing hit later would
  // mean nothing.
  ASSERT_EQ(t->enters, 1);
  // The wall stands halfway to the target on layer 0, not the pointer layer. It must still block
  // the cast, and it must not become the current object itself.
  engine::GameObject* wall = Make("Wall", 0, hand->position() + hand->forward() * 3.0f);
  wall->AddComponent<engine::BoxCollider>();
  Frames(2);
  EXPECT_EQ(t->exits, 1);
  EXPECT_EQ(t->enters, 1);
  EXPECT_EQ(rig.controls->GetPointerCurrentObject(), nullptr);
}

}  // namespace
}  // namespace game::test
