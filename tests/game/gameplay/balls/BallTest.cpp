// The ball: its launch, the contact rules by tag and layer (driven with
// authored contacts, so the exact speeds and impulses of the rules are hit),
// the map box, the speed limit, idling on a reset floor, the fade, the
// section report, and the removal volume.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/balls/BallFactory.h"
#include "game/gameplay/balls/BallRemover.h"
#include "game/gameplay/balls/MoveDownards.h"
#include "game/gameplay/pickups/Pickup.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

// Tests the ball mostly by calling its contact callbacks with hand-made collisions, so that limits
// such as an impulse of 0.01 are met exactly, which simulated physics would not do. SetUp creates
// the game state with the material a hit block receives. Launch makes a ball from the template,
// Block makes a moving body to hit, and Contact describes the meeting of the two. Frames are then
// run for whatever needs time: timers, fading and destruction. The table loops destroy their
// objects and run a frame after each row, so no row meets leftovers of the one before.
class BallTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    ds = MakeState(
        [](DataStorage& d) { d.PostHit_PhyMat = engine::PhysicMaterial::Create("PostHit", 0.4f, 0.4f, 0.1f); });
    Frames(1);
  }
  /// A ball from the template at position, launched along dir (the AI's way) at power.
  Ball* Launch(Vector3 position, Vector3 dir, float power = 10.0f) {
    std::string err;
    engine::GameObject* go =
        engine::Instantiate(engine::TemplateRef::Get("Ball", err), position, engine::Quaternion::identity());
    EXPECT_NE(go, nullptr) << err;
    Ball* b = go->GetComponent<Ball>();
    b->LaunchBall(dir, power, 1, false);
    return b;
  }
  /// A contact with other at a relative speed, an impulse and (optionally) one point.
  static engine::Collision Contact(engine::GameObject* other, float speed, float impulse = 1.0f, bool point = true) {
    // The collider and rigid body are looked up on the other object and are null when it has none,
    // as with a bare floor object.
    engine::Collision c;
    c.gameObject = other;
    c.collider = other->GetComponent<engine::Collider>();
    c.rigidbody = other->GetComponent<engine::Rigidbody>();
    // Along one axis, so the length of the relative velocity equals the given speed; the impulse
    // below works the same way.
    c.relativeVelocity = {speed, 0, 0};
    c.impulse = {0, impulse, 0};
    if (point) c.contacts.push_back({other->transform()->position(), {0, 1, 0}, 0, nullptr, nullptr});
    return c;
  }
  // The block drifts and spins with gravity off, so a rule that stops it has something to stop,
  // and a block left alone still shows its motion.
  engine::GameObject* Block(const char* name, bool box = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetTag("PhysicsObject");
    go->transform()->SetPosition({50, 50, 50});  // far from everything
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    if (box)
      go->AddComponent<engine::BoxCollider>();
    else
      go->AddComponent<engine::SphereCollider>();
    rb->SetVelocity({1, 0, 0});
    rb->SetAngularVelocity({0, 1, 0});
    return go;
  }
  DataStorage* ds = nullptr;
};

// A ball exists for a while before it is fired, and until then it must be neither seen nor
// touched. The launch itself switches on the renderer and the collider.
TEST_F(BallTest, ACreatedBallIsHiddenWithoutContactsUntilLaunched) {
  std::string err;
  engine::GameObject* go = engine::Instantiate(engine::TemplateRef::Get("Ball", err));
  Ball* b = go->GetComponent<Ball>();
  EXPECT_FALSE(b->m_renderer->enabled());
  EXPECT_FALSE(b->m_collider->enabled());
  EXPECT_EQ(go->tag(), "Ball");
  EXPECT_EQ(go->layer(), engine::LayerMask::NameToLayer("Balls"));
  b->LaunchBall({0, 0, 1}, 8.6f, 0, false);
  EXPECT_TRUE(b->m_renderer->enabled());
  EXPECT_TRUE(b->m_collider->enabled());
  // A launch with false as its last argument marks the ball with 1, whereas balls from the
  // launcher carry 0.
  EXPECT_EQ(b->playerID, 1);
  EXPECT_EQ(b->originalVelocity, (Vector3{0, 0, 8.6f}));
}

// Frames of one physics step each, so that step and frame line up.
TEST_F(BallTest, ALaunchHoldsItsVelocityOverTheFirstTwoPhysicsSteps) {
  Frames(1, 0.02f);
  Ball* b = Launch({0, 5, 0}, {1, 0, 0});
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    // Replaces the whole velocity. After steps 1 and 2 it must be back at (10, 0, 0), and after
    // step 3 the upward 3 remains.
    b->m_rigidBody->SetVelocity({0, 3, 0});  // a bump before the step
    Frames(1, 0.02f);
    const Vector3 v = b->m_rigidBody->velocity();
    if (step <= 2)
      EXPECT_NEAR((v - Vector3{10, 0, 0}).magnitude(), 0.0f, 1e-3f);
    else
      EXPECT_NEAR(v.y, 3.0f, 1e-3f) << "the third step is the ball's own";
  }
}

// Gravity comes on at the first contact with something the game knows.
TEST_F(BallTest, ContactRulesByTagAndLayer) {
  struct Case {
    const char* name;
    const char* tag;
    const char* layer;
    Vector3 velocity;
    bool gravity;
    Vector3 after;
  };
  const std::vector<Case> cases = {
      {"another ball", "Ball", "Default", {4, 0, 0}, true, {4, 0, 0}},
      {"an AI body", "AI", "Default", {4, 0, 0}, true, {4, 0, 0}},
      {"a slow ball on a reset floor", "BallReseter", "Floor", {2, -1, 1}, true, {1.96f, -0.91f, 0.98f}},
      {"a fast ball on a reset floor", "BallReseter", "Floor", {3, -1, 0}, true, {3, -1, 0}},
      {"the environment", "Untagged", "Environment", {4, -2, 0}, true, {1.8f, -0.9f, 0}},
      {"anything else", "Untagged", "Default", {4, -2, 0}, false, {4, -2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ball* b = Launch({0, 5, 0}, {1, 0, 0});
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->SetTag(c.tag);
    other->SetLayer(engine::LayerMask::NameToLayer(c.layer));
    // Overwrites the launch velocity, and no frame runs before the contact, so the expected result
    // follows from this value alone.
    b->m_rigidBody->SetVelocity(c.velocity);
    b->OnCollisionEnter(Contact(other, 10.0f));
    EXPECT_EQ(b->m_rigidBody->useGravity(), c.gravity);
    EXPECT_NEAR((b->m_rigidBody->velocity() - c.after).magnitude(), 0.0f, 1e-4f);
    engine::Destroy(b->gameObject());
    engine::Destroy(other);
    Frames(1);
  }
}

// Speeds above 5 give the normal sound and exactly 5 still gives the soft one. The name "Cube
// (12)" shows that a numbered copy counts as a cube too.
TEST_F(BallTest, ACubeTakesThePostHitMaterialAndSoundsByTheImpactSpeed) {
  struct Case {
    float speed;
    const char* sound;
  };
  for (const Case& c : std::vector<Case>{{5.01f, "normal"}, {5.0f, "soft"}, {0.5f, "soft"}}) {
    SCOPED_TRACE(c.speed);
    Ball* b = Launch({0, 5, 0}, {1, 0, 0});
    engine::GameObject* cube = Block("Cube (12)");
    // The list of sounds grows over the whole test, so each row compares with its size beforehand.
    const size_t before = Sounds().size();
    b->OnCollisionEnter(Contact(cube, c.speed));
    EXPECT_TRUE(b->m_rigidBody->useGravity());
    EXPECT_EQ(cube->GetComponent<engine::BoxCollider>()->material(), ds->PostHit_PhyMat);
    ASSERT_EQ(Sounds().size(), before + 1);
    EXPECT_EQ(Sounds().back(), c.sound);
    engine::Destroy(b->gameObject());
    engine::Destroy(cube);
    Frames(1);
  }
}

// An impulse up to and including 0.01 counts as grazing and stops the block, while 0.011 leaves it
// moving. The contact speed of 6 plays no part in this.
TEST_F(BallTest, AGrazingContactStopsTheBlockDead) {
  struct Case {
    const char* name;
    bool box;
    float impulse;
    bool point;
    bool stopped;
  };
  const std::vector<Case> cases = {
      {"impulse 0.01", true, 0.01f, true, true},
      {"impulse 0.011", true, 0.011f, true, false},
      // Scene faults skip only what they cannot do: the stop still applies.
      {"a Cube without a box collider", false, 0.0f, true, true},
      {"a contact without points", true, 0.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ball* b = Launch({0, 5, 0}, {1, 0, 0});
    engine::GameObject* cube = Block("Cube", c.box);
    const size_t before = Sounds().size();
    b->OnCollisionEnter(Contact(cube, 6.0f, c.impulse, c.point));
    auto* rb = cube->GetComponent<engine::Rigidbody>();
    // Both drift and spin must be gone, because a block that still turned would not be at rest.
    EXPECT_EQ(rb->velocity() == Vector3::zero() && rb->angularVelocity() == Vector3::zero(), c.stopped);
    // The sound needs a contact point to be played at, so a contact without points is silent but
    // still stops the block.
    EXPECT_EQ(Sounds().size(), before + (c.point ? 1u : 0u));
    engine::Destroy(b->gameObject());
    engine::Destroy(cube);
    Frames(1);
  }
}

// The impulse of 0 would stop an ordinary block. At 5 lives the heart is exempt and keeps its
// motion; at 4 it is stopped like the rest.
TEST_F(BallTest, AHeartIsNotStoppedWhileTheLivesAreFull) {
  for (int lives : {5, 4}) {
    SCOPED_TRACE(lives);
    ds->Lives = lives;
    Ball* b = Launch({0, 5, 0}, {1, 0, 0});
    engine::GameObject* heart = Block("Heart");
    heart->AddComponent<Pickup>()->IsHeart = true;
    b->OnCollisionEnter(Contact(heart, 1.0f, 0.0f));
    EXPECT_EQ(heart->GetComponent<engine::Rigidbody>()->velocity() == Vector3::zero(), lives < 5);
    engine::Destroy(b->gameObject());
    engine::Destroy(heart);
    Frames(1);
  }
}

// The material for hit blocks comes from the game state, so without one that step is skipped and
// the block's material stays null. The stop needs no state and must still happen.
TEST_F(BallTest, ABlockContactWithoutAGameStateStillStopsTheBlock) {
  engine::World::Current().DestroyImmediate(ds->gameObject());
  // Makes sure the shared instance really is empty, or the test would pass without covering the
  // case.
  ASSERT_EQ(DataStorage::instance.get().get(), nullptr);
  Ball* b = Launch({0, 5, 0}, {1, 0, 0});
  engine::GameObject* cube = Block("Cube");
  b->OnCollisionEnter(Contact(cube, 6.0f, 0.0f));
  EXPECT_EQ(cube->GetComponent<engine::Rigidbody>()->velocity(), Vector3::zero());
  EXPECT_EQ(cube->GetComponent<engine::BoxCollider>()->material(), nullptr);
}

// The box spans -30 to 30 in x, -5 to 15 in y and -68 to 50 in z, so it is not centred in y or z.
// A ball exactly on a face is still inside.
TEST_F(BallTest, TheMapBoxIsStrictOnEveryFace) {
  struct Case {
    Vector3 p;
    bool outside;
  };
  const std::vector<Case> cases = {
      {{30, 0, 0}, false}, {{30.001f, 0, 0}, true}, {{-30, 0, 0}, false}, {{-30.001f, 0, 0}, true},
      {{0, 15, 0}, false}, {{0, 15.001f, 0}, true}, {{0, -5, 0}, false},  {{0, -5.001f, 0}, true},
      {{0, 0, 50}, false}, {{0, 0, 50.001f}, true}, {{0, 0, -68}, false}, {{0, 0, -68.01f}, true},
  };
  // Launched without a direction. The loop moves the ball by hand and asks directly, with no frame
  // in between.
  Ball* b = Launch({0, 0, 0}, {0, 0, 0});
  for (const Case& c : cases) {
    b->transform()->SetPosition(c.p);
    EXPECT_EQ(b->CheckOutsideOfBounds(), c.outside) << c.p.x << " " << c.p.y << " " << c.p.z;
  }
}

// The fade takes 0.8 s of frame time: the ball is gone in the 58th frame at 72 Hz.
TEST_F(BallTest, ABallLeavingTheMapBoxFadesAndIsGone) {
  Ball* b = Launch({29.9f, 5, 0}, {1, 0, 0}, 10.0f);
  // The handle turns empty when the ball is destroyed, whereas the raw pointer must not be used
  // after that.
  engine::Handle<Ball> h(b);
  int frames = 0;
  // The face at x = 30 is 0.1 away and a frame covers about 0.14, so the fade should start almost
  // at once. The bound of 100 ends the loop if it does not.
  while (!b->m_fadeFlag && frames < 100) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(b->m_fadeFlag);
  EXPECT_LT(b->m_renderer->material()->GetFloat("_Alpha"), 1.01f);
  // 57 frames at 72 a second are about 0.792 s of the 0.8 s, which leaves roughly a hundredth of
  // the fade; the next frame goes past the end.
  Frames(57);
  ASSERT_TRUE(h);
  EXPECT_GT(b->m_renderer->material()->GetFloat("_Alpha"), 0.0f);
  EXPECT_LT(b->m_renderer->material()->GetFloat("_Alpha"), 0.05f);
  Frames(1);
  EXPECT_FALSE(h);
}

// A speed of 100 is still accepted and 100.1 is not. Such a ball goes without a fade, unlike one
// that leaves the map box.
TEST_F(BallTest, AnImplausibleSpeedRemovesTheBallAtOnce) {
  for (float speed : {100.0f, 100.1f}) {
    SCOPED_TRACE(speed);
    Ball* b = Launch({0, 5, 0}, {1, 0, 0}, speed);
    engine::Handle<Ball> h(b);
    // Called directly, before physics can alter the speed, so the limit is tested with the exact
    // value.
    b->OnUpdate();  // the frame's check, with this speed
    Frames(1);
    EXPECT_EQ(static_cast<bool>(h), speed <= 100.0f);
    EXPECT_FALSE(h && b->m_fadeFlag);
    // The ball at exactly 100 survives and has to be removed before the next row.
    if (h) engine::Destroy(b->gameObject());
    Frames(1);
  }
}

// Slow contact with a reset floor starts a countdown of 2.5 s. While it runs the ball is slowed,
// and at its end the fade begins.
TEST_F(BallTest, ABallIdlingOnAResetFloorIsDampedThenFades) {
  Ball* b = Launch({0, 5, 0}, {1, 0, 0}, 0.5f);
  engine::GameObject* floor = engine::GameObject::Create("Ground");
  floor->SetTag("BallReseter");
  b->OnCollisionStay(Contact(floor, 0.5f));
  EXPECT_TRUE(b->m_resetFlag);
  EXPECT_FLOAT_EQ(b->m_resetTimer, 2.5f);
  // The ball hangs in mid-air here without a real floor, so gravity would add speed and hide the
  // damping.
  b->m_rigidBody->SetUseGravity(false);
  Frames(1);
  EXPECT_LT(b->m_rigidBody->velocity().magnitude(), 0.5f * 0.81f);
  // With the frame above this makes about 2.41 s, just short of 2.5; the further 0.2 s go past it.
  Seconds(2.4f);
  EXPECT_FALSE(b->m_fadeFlag);
  Seconds(0.2f);
  EXPECT_TRUE(b->m_fadeFlag);
}

// The bump has to be gentle to cancel: one at 0.6 leaves the countdown running and one at 0.4 ends
// it.
TEST_F(BallTest, ASlowBallBumpCancelsTheIdling) {
  Ball* b = Launch({0, 5, 0}, {1, 0, 0}, 0.5f);
  engine::GameObject* floor = engine::GameObject::Create("Ground");
  floor->SetTag("BallReseter");
  engine::GameObject* other = engine::GameObject::Create("OtherBall");
  other->SetTag("Ball");
  b->OnCollisionStay(Contact(floor, 0.5f));
  Seconds(1.0f);
  b->OnCollisionEnter(Contact(other, 0.6f));
  EXPECT_TRUE(b->m_resetFlag) << "a bump at 0.6 does not cancel";
  b->OnCollisionEnter(Contact(other, 0.4f));
  EXPECT_FALSE(b->m_resetFlag);
  b->m_rigidBody->SetUseGravity(false);  // the bump switched it on; keep the ball inside the map box
  // Together with the first second this is 4 s, well past the 2.5 s at which an uncancelled
  // countdown would have started the fade.
  Seconds(3.0f);
  EXPECT_FALSE(b->m_fadeFlag);
}

// The shelf is recognised by its name and also lies on the Environment layer. Gravity being on
// afterwards shows that the fade does not cut the other contact rules short.
TEST_F(BallTest, TheShelfFadesTheBallAndTheRulesStillApply) {
  Ball* b = Launch({0, 5, 0}, {1, 0, 0});
  engine::GameObject* shelf = engine::GameObject::Create("Tutorial_Shelf_Set");
  shelf->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  b->OnCollisionEnter(Contact(shelf, 3.0f));
  EXPECT_TRUE(b->m_fadeFlag);
  EXPECT_TRUE(b->m_rigidBody->useGravity());
  b->HandleDestroy();  // a second request is ignored
  EXPECT_TRUE(b->m_fadeFlag);
}

// Agents are collected from the parents upwards, nearest first. The expected list holds the pair
// twice, so subscribers must cope with the same agent appearing more than once.
TEST_F(BallTest, LeavingAnObjectReportsTheSectionsAboveIt) {
  std::vector<std::vector<SectionAgent*>> seen;
  Ball::OnAgentCollided->Subscribe([&](const std::vector<SectionAgent*>& a) { seen.push_back(a); });
  engine::GameObject* tower = engine::GameObject::Create("Tower");
  auto* top = tower->AddComponent<ForceSleepingAgent>();
  engine::GameObject* section = engine::GameObject::Create("Section", tower->transform());
  auto* mid = section->AddComponent<ForceSleepingAgent>();
  // The block has no agent of its own; both agents come from its parent and grandparent.
  engine::GameObject* block = engine::GameObject::Create("Cube", section->transform());
  engine::GameObject* loose = engine::GameObject::Create("Loose");

  Ball* b = Launch({0, 5, 0}, {1, 0, 0});
  engine::Collision exit;
  exit.gameObject = block;
  b->OnCollisionExit(exit);
  exit.gameObject = loose;
  b->OnCollisionExit(exit);
  // The object can be gone by the time the contact ends. The event is still raised, with an empty
  // list, just as for an object without sections.
  exit.gameObject = nullptr;  // the other side was destroyed
  b->OnCollisionExit(exit);
  Ball::ForceAgentCollided(mid);
  // Fatal on a wrong count, because the lines below index into the list.
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], (std::vector<SectionAgent*>{mid, top, mid, top}));
  EXPECT_TRUE(seen[1].empty());
  EXPECT_TRUE(seen[2].empty());
  EXPECT_EQ(seen[3], std::vector<SectionAgent*>{mid});
}

// The same volume acts differently by kind of contact: a solid hit destroys the ball, while
// entering the trigger starts the fade and leaves the ball in place for now.
TEST_F(BallTest, ARemovalVolumeRemovesOnCollisionAndFadesOnTrigger) {
  auto* remover = engine::GameObject::Create("Remover")->AddComponent<BallRemover>();
  Ball* a = Launch({0, 5, 0}, {1, 0, 0});
  Ball* b = Launch({0, 6, 0}, {1, 0, 0});
  engine::Handle<Ball> ha(a);
  remover->OnCollisionEnter(Contact(a->gameObject(), 1.0f));
  remover->OnTriggerEnter(b->m_collider.get());
  Frames(1);
  EXPECT_FALSE(ha);
  EXPECT_TRUE(b->m_fadeFlag);
}

// The speed is set before the first frame, in which the component starts and reads it.
TEST_F(BallTest, MoveDownardsPushesItsBodyDownAtStart) {
  engine::GameObject* go = engine::GameObject::Create("Dropper");
  auto* rb = go->AddComponent<engine::Rigidbody>();
  // With gravity on, the body would gain downward speed of its own and miss the exact 12.
  rb->SetUseGravity(false);
  go->AddComponent<MoveDownards>()->downSpeed = 12.0f;
  Frames(1);
  EXPECT_NEAR(rb->velocity().y, -12.0f, 1e-3f);
}

// Callers must expect a null ball: a factory without its template logs one error and returns
// nullptr.
TEST_F(BallTest, AFactoryWithoutATemplateSaysSoAndMakesNothing) {
  auto* f = engine::GameObject::Create("Factory")->AddComponent<BallFactory>();
  EXPECT_EQ(f->CreateBall({0, 0, 0}, {0, 0, 1}), nullptr);
  EXPECT_EQ(log->Count(engine::LogLevel::Error, "Ball_Template is not set"), 1);
}

}  // namespace
}  // namespace game::test
