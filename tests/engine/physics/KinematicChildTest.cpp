// A one-body ragdoll as the enemies use it: a kinematic body on a child of an
// animated object follows the animation (a ball in its way is pushed aside),
// and switched to dynamic with the animator off it falls and comes to rest on
// the floor under its own weight.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/RenderTypes.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace engine::test {
namespace {

class KinematicChild : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    RegisterRenderTypes();
    RegisterAnimTypes();
  }

  // root (animator) -> "Hips" (moved by the clip along x, 0 to 4 m in 2 s) -> "Body" (capsule, kinematic)
  void Build() {
    auto c = std::make_shared<anim::AnimatorController>();
    LoadContext ctx;
    ASSERT_TRUE(anim::AnimatorController::FromJson(nlohmann::json::parse(R"({"states": [{"name": "Walk",
        "clip": {"length": 2, "curves": [{"path": "Hips", "property": "localPosition.x", "keys": [[0, 0], [2, 4]]}]}}]})"),
                                                   *c, ctx))
        << ctx.error;
    GameObject* root = GameObject::Create("Zombie");
    animator = root->AddComponent<anim::Animator>();
    animator->SetController(c);
    GameObject* hips = GameObject::Create("Hips");
    hips->transform()->SetParent(root->transform());
    hips->transform()->SetLocalPosition({0, 1, 0});
    body = GameObject::Create("Body");
    body->transform()->SetParent(hips->transform());
    body->transform()->SetLocalPosition({0, 0, 0});
    auto* cap = body->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.3f);
    cap->SetHeight(1.8f);
    rb = body->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
  }

  anim::Animator* animator = nullptr;
  GameObject* body = nullptr;
  Rigidbody* rb = nullptr;
};

TEST_F(KinematicChild, FollowsItsAnimatedParentAndFallsWhenSwitchedToDynamic) {
  Floor();
  Build();
  GameObject* ball = BodySphere("Ball", {2, 0.3f, 0}, 0.25f, 0.2f);
  Steps(50);  // 1 s: half way
  EXPECT_NEAR(body->transform()->position().x, 2.0f, 0.05f);
  EXPECT_NEAR(rb->position().x, body->transform()->position().x, 0.05f);  // the body is where the bone is
  EXPECT_NEAR(rb->position().y, 1.0f, 1e-4f);
  EXPECT_GT(ball->transform()->position().x, 2.2f);  // pushed aside, not passed through

  animator->SetEnabled(false);
  rb->SetIsKinematic(false);
  Steps(100);
  EXPECT_FALSE(rb->isKinematic());
  // Lying on the floor (top at 0): its centre is at most half its height up, well below where it stood.
  EXPECT_LT(body->transform()->position().y, 0.95f);
  EXPECT_GT(body->transform()->position().y, 0.2f);
  EXPECT_LT(rb->velocity().magnitude(), 0.5f);
}

}  // namespace
}  // namespace engine::test
