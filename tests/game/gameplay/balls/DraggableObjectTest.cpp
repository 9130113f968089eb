// The draggable prototype: Back grabs it to the hand, Action throws it along
// the controller, and coming to rest on a reset floor returns it to the hand.
#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/balls/DraggableObject.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

// Runs the draggable object in a live rig, from a simulated press or a hand-built collision
// through to its flags, its rigidbody and its distance from the hand. SetUp lets one frame pass
// before it reads the controller transform, which the tests then use as the hand.
class DraggableObjectTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    BuildRig();
    engine::GameObject* go = engine::GameObject::Create("Draggable");
    go->transform()->SetPosition({3, 0.5f, 3});
    body = go->AddComponent<engine::Rigidbody>();
    // Without gravity the body stays at its spawn point until it is grabbed, and the later check
    // that gravity is on proves the throw switched it on.
    body->SetUseGravity(false);
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    obj = go->AddComponent<DraggableObject>();
    Frames(1);
    hand = Controls::Live()->controllerTransform.get();
  }
  void PressBack() {
    // The press lasts one stepped frame. The release is only set here, so the object sees it in
    // the next frame the test steps.
    devices().SetPressed(engine::xr::Hand::Right, engine::xr::Control::Back, true);
    Frames(1);
    devices().SetPressed(engine::xr::Hand::Right, engine::xr::Control::Back, false);
  }
  engine::Rigidbody* body = nullptr;
  DraggableObject* obj = nullptr;
  engine::Transform* hand = nullptr;
};

TEST_F(DraggableObjectTest, BackGrabsItAndActionThrowsIt) {
  EXPECT_FALSE(obj->dragging);
  PressBack();
  EXPECT_TRUE(obj->dragging);
  EXPECT_FALSE(body->useGravity());
  Frames(2);
  EXPECT_NEAR((obj->transform()->position() - (hand->position() + hand->forward() * 0.5f)).magnitude(), 0.0f, 1e-3f);

  Hold(true);
  Frames(1);
  Hold(false);
  EXPECT_FALSE(obj->dragging);
  EXPECT_TRUE(body->useGravity());
  // The dot product with the hand's forward measures only the speed along the throw.
  EXPECT_NEAR(Vector3::Dot(body->velocity(), hand->forward()), 10.0f, 0.2f);
  const Vector3 p = obj->transform()->position();
  Frames(10);
  // Ten frames at 72 a second are about 0.139 s, so a speed of 10 covers about 1.39 units, above
  // the limit of 1.
  EXPECT_GT(Vector3::Dot(obj->transform()->position() - p, hand->forward()), 1.0f) << "it flies off";
}

TEST_F(DraggableObjectTest, ComingToRestOnAResetFloorReturnsItToTheHand) {
  engine::GameObject* floor = engine::GameObject::Create("Ground");
  floor->SetTag("BallReseter");
  engine::Collision c;
  c.gameObject = floor;
  body->SetVelocity({0.8f, 0, 0});
  obj->OnCollisionStay(c);
  EXPECT_FALSE(obj->resetFlag) << "still moving at 0.8";
  body->SetVelocity({0.5f, 0, 0});
  obj->OnCollisionStay(c);
  EXPECT_TRUE(obj->resetFlag);
  // The collision call only raises resetFlag. The next frame acts on it, grabs the object and
  // clears the flag.
  Frames(1);
  EXPECT_TRUE(obj->dragging);
  EXPECT_FALSE(obj->resetFlag);
  Frames(1);
  EXPECT_NEAR((obj->transform()->position() - (hand->position() + hand->forward() * 0.5f)).magnitude(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game::test
