// Rigid bodies: forces, velocities, sleep, kinematic motion, filtering by
// layers and ignored pairs, transforms moved by game code.
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/physics/PhysicsTestUtil.h"
#include "tests/support/TestNames.h"

using namespace engine;
using namespace engine::test;

namespace {

class Bodies : public PhysicsTest {};

struct ForceCase {
  const char* name;
  ForceMode mode;
  float expectedSpeed;  // after one step, force (4, 0, 0) on mass 2
};

class ForceModes : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheModeSays) {
  GameObject* go = BodySphere("ball", {0, 0, 0}, 0.5f, 2.0f);
  auto* rb = Get<Rigidbody>(go);
  // Gravity is off so that the force is the only thing that changes the velocity.
  rb->SetUseGravity(false);
  rb->AddForce({4, 0, 0}, GetParam().mode);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 0, 1e-6f);
  Steps(1);
  // Nothing is added in the second step, so an unchanged speed shows both that the force was used
  // up and that no drag acts by default.
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f) << "continuous forces last one step";
}

// With a force of 4 and a mass of 2, Force divides by the mass and scales by the step, and
// Acceleration only scales by the step. Impulse only divides by the mass, 4 / 2 = 2, and
// VelocityChange applies the 4 as it is.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModes,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 4.0f / 2.0f * kStep},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 4.0f * kStep},
                                           ForceCase{"Impulse", ForceMode::Impulse, 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 4.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Bodies, FallsUnderGravityAndWritesItsPoseBack) {
  GameObject* go = BodySphere("ball", {0, 10, 0}, 0.5f, 1.0f);
  auto* rb = Get<Rigidbody>(go);
  Steps(50);  // one second
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
  // One second of free fall covers 0.5 * 9.81 = 4.905 m, so the ball should be near y = 5.095. The
  // tolerance allows for stepped integration differing from the exact curve.
  EXPECT_NEAR(go->transform()->position().y, 10 - 0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(rb->position().y, go->transform()->position().y, 1e-5f);
  EXPECT_FALSE(go->transform()->hasChanged) << "the body's own motion is not a teleport";
}

// Three balls 5 m apart test one setting each: a has no gravity and coasts 1 m in 1 s, b adds drag
// and slows to exp(-1), about 0.37 m/s, and c has its height and rotation frozen.
TEST_F(Bodies, GravityFlagDragAndConstraints) {
  GameObject* a = BodySphere("a", {0, 0, 0}, 0.5f, 1.0f);
  Get<Rigidbody>(a)->SetUseGravity(false);
  Get<Rigidbody>(a)->SetVelocity({1, 0, 0});
  GameObject* b = BodySphere("b", {5, 0, 0}, 0.5f, 1.0f);
  Get<Rigidbody>(b)->SetUseGravity(false);
  Get<Rigidbody>(b)->SetDrag(1.0f);
  Get<Rigidbody>(b)->SetVelocity({1, 0, 0});
  GameObject* c = BodySphere("c", {10, 0, 0}, 0.5f, 1.0f);
  // Gravity stays on for c, so only the constraint can hold its height. The spin set afterwards
  // must come to nothing as well.
  Get<Rigidbody>(c)->SetConstraints(kFreezePositionY | kFreezeRotation);
  Get<Rigidbody>(c)->SetAngularVelocity({0, 3, 0});
  Steps(50);
  EXPECT_NEAR(a->transform()->position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(Get<Rigidbody>(b)->velocity().x, std::exp(-1.0f), 0.01f) << "drag 1 for 1 s";
  EXPECT_NEAR(c->transform()->position().y, 0.0f, 1e-6f) << "frozen along Y";
  EXPECT_NEAR(Get<Rigidbody>(c)->angularVelocity().magnitude(), 0.0f, 1e-6f);
}

TEST_F(Bodies, AngularVelocityIsClampedToTheMaximum) {
  GameObject* go = BodySphere("spinner", {0, 0, 0}, 0.5f, 1.0f);
  auto* rb = Get<Rigidbody>(go);
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0);
  rb->SetAngularVelocity({0, 50, 0});
  // Read before any step has run: the setter itself clamps 50 to 7.
  EXPECT_NEAR(rb->angularVelocity().y, 7.0f, 1e-4f) << "default maximum 7 rad/s";
  rb->SetMaxAngularVelocity(100);
  // The limit is raised first, and the added 1000 goes far beyond it, so the result must stop at
  // the new maximum of 100.
  rb->AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(rb->angularVelocity().y, 100.0f, 1e-3f);
}

TEST_F(Bodies, MassMustBePositive) {
  GameObject* go = BodySphere("ball", {0, 0, 0}, 0.5f, 1.0f);
  Get<Rigidbody>(go)->SetMass(0);
  // A mass of 0 is refused with an error and the earlier value stays in force.
  EXPECT_EQ(Get<Rigidbody>(go)->mass(), 1.0f);
  EXPECT_EQ(log->Count(LogLevel::Error, "mass"), 1);
}

TEST_F(Bodies, SettingTheTransformTeleportsAndKeepsVelocity) {
  GameObject* go = BodySphere("ball", {0, 0, 0}, 0.5f, 1.0f);
  auto* rb = Get<Rigidbody>(go);
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  Steps(5);
  // Five steps have already carried the ball along x; the new position sets x back to 0.
  go->transform()->SetPosition({0, 5, 0});
  Steps(1);
  EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-5f);
  // One step at 1 m/s from the new x = 0 gives kStep. Had the step gone on from the old pose, x
  // would be six steps' worth.
  EXPECT_NEAR(go->transform()->position().x, kStep, 1e-4f);
  EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
}

TEST_F(Bodies, SleepingTowerCostsNoStepAndWakesAsAWhole) {
  Floor();
  std::vector<Rigidbody*> tower;
  for (int i = 0; i < 5; ++i) {
    GameObject* go = GameObject::Create("block" + std::to_string(i));
    // Centres at 0.25, 0.75 and so on up to 2.25 make the 0.5 m blocks touch face to face without
    // overlapping.
    go->transform()->SetPosition({0, 0.25f + 0.5f * i, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(0.011f);
    go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    tower.push_back(rb);
  }
  // The whole tower is put to sleep before the first step, because one block left awake would keep
  // the world from being at rest.
  for (Rigidbody* rb : tower) rb->Sleep();
  uint64_t skippedBefore = PhysicsWorld::Get().stats().skippedSteps;
  Steps(100);
  for (Rigidbody* rb : tower) EXPECT_TRUE(rb->IsSleeping());
  // 99 of 100 leaves room for one step that is still carried out after the blocks are created.
  EXPECT_GE(PhysicsWorld::Get().stats().skippedSteps - skippedBefore, 99u) << "a world at rest costs no Bullet step";
  // Exact equality is intended: a body that sleeps must not drift at all, not even by a rounding
  // error.
  EXPECT_EQ(tower.back()->transform()->position(), (Vector3{0, 0.25f + 0.5f * 4, 0}));

  // Waking the top block wakes the blocks it rests on.
  tower.back()->WakeUp();
  Steps(1);
  for (Rigidbody* rb : tower) EXPECT_FALSE(rb->IsSleeping());
}

// A level reset puts thrown blocks back through their transforms and sends
// them to sleep in the same frame: the step's transform sync must not wake
// them again, or a tall tower settles anew under its own weight.
TEST_F(Bodies, ATowerPutBackByItsTransformsAndSentToSleepStaysAsleepWhereItWasPut) {
  Floor();
  std::vector<Rigidbody*> tower;
  std::vector<Vector3> built;
  for (int i = 0; i < 5; ++i) {
    GameObject* go = GameObject::Create("block" + std::to_string(i));
    built.push_back({0, 0.25f + 0.5f * i, 0});
    go->transform()->SetPosition(built.back());
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(0.011f);
    go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    tower.push_back(rb);
  }
  // One step with the tower in place comes first, so the bodies have been simulated before they
  // are thrown.
  Steps(1);
  for (Rigidbody* rb : tower) rb->SetVelocity({2, 1, 0});
  Steps(20);
  ASSERT_GT(tower.back()->transform()->position().x, 0.5f) << "the tower was thrown";
  // Pose and velocities are set first and Sleep comes last, so that no later change to a block
  // follows its sleep. The velocities are zeroed because the throw would otherwise still be stored
  // in the body.
  for (size_t i = 0; i < tower.size(); ++i) {
    tower[i]->transform()->SetPositionAndRotation(built[i], Quaternion::identity());
    tower[i]->SetVelocity(Vector3::zero());
    tower[i]->SetAngularVelocity(Vector3::zero());
    tower[i]->Sleep();
  }
  Steps(100);
  for (size_t i = 0; i < tower.size(); ++i) {
    EXPECT_TRUE(tower[i]->IsSleeping()) << i;
    // Compared exactly with the built pose: the blocks must neither settle nor fall back to where
    // the throw had taken them.
    EXPECT_EQ(tower[i]->transform()->position(), built[i]) << i;
  }

  // Without the sleep, a pose set on the transform is a teleport, which wakes the body.
  tower.back()->transform()->SetPosition(built.back() + Vector3{1, 0, 0});
  // The moved transform reaches the body during the step, so the wake is checked after it.
  Steps(1);
  EXPECT_FALSE(tower.back()->IsSleeping());
}

TEST_F(Bodies, StartAsleepFieldKeepsABodyStillUntilSomethingArrives) {
  Floor();
  GameObject* go = GameObject::Create("block");
  // The object is inactive while it is put together, so the field is loaded before the body comes
  // to life.
  go->SetActive(false);
  go->transform()->SetPosition({0, 0.25f, 0});
  auto* rb = go->AddComponent<Rigidbody>();
  go->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  ASSERT_TRUE(PhysicsTest::Get<Rigidbody>(go));
  // A scene file sets the field; tests reach it the same way through the registry.
  const ComponentType* type = TypeRegistry::Find("Rigidbody");
  ASSERT_NE(type, nullptr);
  LoadContext ctx;
  ASSERT_TRUE(type->FindField("startAsleep")->load(rb, Json(true), ctx));
  go->SetActive(true);
  // No step has run since activation, so the body must start out asleep and not merely doze off
  // later.
  EXPECT_TRUE(rb->IsSleeping());
  Steps(20);
  EXPECT_TRUE(rb->IsSleeping());
  // The ball's centre falls from 2 m to 0.6 m, where it meets the block's top at 0.5 m. That takes
  // about 0.53 s or 27 steps, so the 40 steps below are enough.
  BodySphere("ball", {0, 2, 0}, 0.1f, 0.015f);
  Steps(40);
  EXPECT_FALSE(rb->IsSleeping()) << "the falling ball woke it";
}

TEST_F(Bodies, KinematicMovePositionPushesDynamicBodies) {
  GameObject* pusher = BodyBox("pusher", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
  auto* prb = Get<Rigidbody>(pusher);
  prb->SetIsKinematic(true);
  Floor();
  GameObject* box = BodyBox("box", {1.6f, 0.5f, 0}, {1, 1, 1}, 1.0f);
  auto* log = box->AddComponent<ContactLog>();
  for (int i = 1; i <= 50; ++i) {
    // 0.04 m per step is 2 m/s. The gap between the faces is 1.1 - 0.5 = 0.6 m, so the pusher
    // reaches the box after about 15 steps and ends at 0.04 * 50 = 2 m.
    prb->MovePosition({0.04f * i, 0.5f, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 2.0f, 1e-4f);
  // The pusher's front face ends at 2.5 m, and half the box's width puts its centre at 3 m or
  // beyond; 2.9 leaves a little slack for penetration.
  EXPECT_GT(box->transform()->position().x, 2.9f) << "pushed along";
  EXPECT_GE(log->Count("enter"), 1);
  EXPECT_TRUE(std::any_of(log->entries.begin(), log->entries.end(), [](auto& e) { return e.other == "pusher"; }));
}

struct FilterCase {
  const char* name;
  bool ignorePair;
  bool ignoreLayers;
  bool crosses;
};

class Filtering : public Bodies, public ::testing::WithParamInterface<FilterCase> {};

// The balls close at 8 m/s and would touch after 3 m, about 0.38 s. If nothing stops them, each
// covers 4 m in the 50 steps and ends 2 m on the other side, past the 1 m mark that counts as
// crossed.
TEST_P(Filtering, IgnoredPairsPassThroughEachOther) {
  GameObject* a = BodySphere("a", {-2, 0, 0}, 0.5f, 1.0f);
  GameObject* b = BodySphere("b", {2, 0, 0}, 0.5f, 1.0f);
  // Only b changes layer; a stays on layer 0, which makes 0 and 9 the pair to ignore below.
  b->SetLayer(9);
  for (GameObject* go : {a, b}) Get<Rigidbody>(go)->SetUseGravity(false);
  Get<Rigidbody>(a)->SetVelocity({4, 0, 0});
  Get<Rigidbody>(b)->SetVelocity({-4, 0, 0});
  auto* log = a->AddComponent<ContactLog>();
  if (GetParam().ignorePair) Physics::IgnoreCollision(Get<SphereCollider>(a), Get<SphereCollider>(b));
  if (GetParam().ignoreLayers) Physics::IgnoreLayerCollision(0, 9);
  Steps(50);
  bool crossed = a->transform()->position().x > 1.0f && b->transform()->position().x < -1.0f;
  EXPECT_EQ(crossed, GetParam().crosses);
  // An ignored pair must not report contacts either, so the log stays empty when the balls cross.
  EXPECT_EQ(log->Count("enter"), GetParam().crosses ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Filtering,
                         ::testing::Values(FilterCase{"collide", false, false, false},
                                           FilterCase{"ignoredPair", true, false, true},
                                           FilterCase{"ignoredLayers", false, true, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Bodies, IgnoringMidContactEndsItAndRestoringBringsItBack) {
  GameObject* floor = Floor();
  GameObject* box = BodyBox("box", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
  auto* log = box->AddComponent<ContactLog>();
  Steps(10);
  Physics::IgnoreCollision(Get<BoxCollider>(box), Get<BoxCollider>(floor));
  // The colliders are passed in the opposite order to the call above: an ignored pair has no
  // direction.
  EXPECT_TRUE(Physics::GetIgnoreCollision(Get<BoxCollider>(floor), Get<BoxCollider>(box)));
  Steps(10);
  EXPECT_LT(box->transform()->position().y, 0.3f) << "falls through the floor";
  // The exit comes from the ignore call, since the box had not moved away from the floor when the
  // contact ended.
  EXPECT_EQ(log->Sequence(), (std::vector<std::string>{"enter", "stay", "exit"}));
  // Rays still see an ignored pair's colliders.
  RaycastHit hit;
  // The ray goes down at x = z = 5, well away from the box, so what it hits is the floor.
  EXPECT_TRUE(Physics::Raycast(Ray({5, 5, 5}, {0, -1, 0}), hit));
  Physics::IgnoreCollision(Get<BoxCollider>(box), Get<BoxCollider>(floor), false);
  // The box has sunk into the floor by now. It is lifted to 0.6, just clear of the surface, so
  // that it lands again and produces the second enter.
  box->transform()->SetPosition({0, 0.6f, 0});
  Steps(10);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
  EXPECT_EQ(log->Count("enter"), 2);
}

TEST_F(Bodies, LayerChangeTakesEffectAtOnce) {
  GameObject* floor = Floor();
  floor->SetLayer(8);
  GameObject* box = BodyBox("box", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
  // The box is not yet on layer 9, so this rule does not touch it and it keeps resting on the
  // floor for the first 20 steps.
  Physics::IgnoreLayerCollision(8, 9);
  Steps(20);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
  // The change is made during a resting contact, which must not survive it: the box drops through
  // the floor.
  box->SetLayer(9);
  Steps(20);
  EXPECT_LT(box->transform()->position().y, 0.0f);
  // Asked as 9 and 8 after being set as 8 and 9, since the layer rule holds both ways.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
}

TEST_F(Bodies, CompoundPartsKeepTheirIdentityInContacts) {
  GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* body = GameObject::Create("body");
  body->transform()->SetPosition({0, 1, 0});
  body->AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject* leg = GameObject::Create(x < 0 ? "left" : "right", body->transform());
    // Each leg is 1 m tall and centred 0.5 m below the body at y = 1, so it spans y from 0 to 1
    // and just reaches the floor. The body has no collider of its own.
    leg->transform()->SetLocalPosition({x, -0.5f, 0});
    leg->AddComponent<BoxCollider>()->SetSize({0.4f, 1.0f, 0.4f});
  }
  Steps(60);
  // Two enters for a single rigidbody: contacts are reported per child collider and carry the
  // child's name, not the body's.
  EXPECT_EQ(floorLog->Count("enter"), 2);
  std::vector<std::string> others;
  for (auto& e : floorLog->entries)
    if (e.what == "enter") others.push_back(e.other);
  std::sort(others.begin(), others.end());
  EXPECT_EQ(others, (std::vector<std::string>{"left", "right"}));
  EXPECT_NEAR(body->transform()->position().y, 1.0f, 0.02f) << "stands on both legs";
  // Switching off one part alone: only that part's contact ends.
  floorLog->Clear();
  body->transform()->Find("right")->gameObject()->GetComponent<BoxCollider>()->SetEnabled(false);
  // The remaining left leg is still touching the floor, so more than one exit would mean its
  // contact had been dropped too.
  Steps(2);
  ASSERT_EQ(floorLog->Count("exit"), 1);
  EXPECT_EQ(floorLog->First("exit")->other, "right");
}

TEST_F(Bodies, RigidbodyRemovedAloneLeavesItsCollidersStatic) {
  GameObject* go = BodyBox("box", {0, 3, 0}, {1, 1, 1}, 1.0f);
  Steps(5);
  Destroy(Get<Rigidbody>(go));
  Steps(1);  // freed at the end of this frame
  // The height is read after the body has gone, and the exact comparison below shows that nothing
  // moves the object any more.
  float y = go->transform()->position().y;
  Steps(10);
  EXPECT_EQ(go->transform()->position().y, y) << "no longer falls";
  EXPECT_EQ(Get<BoxCollider>(go)->attachedRigidbody(), nullptr);
  RaycastHit hit;
  // The collider must outlive its body and still be found by queries, now without a rigidbody in
  // the hit.
  ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, Get<BoxCollider>(go));
  EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(Bodies, ColliderAddedBeforeItsBodyJoinsTheBody) {
  GameObject* go = GameObject::Create("late");
  go->transform()->SetPosition({0, 3, 0});
  auto* box = go->AddComponent<BoxCollider>();
  // No body exists yet, so the collider starts out static; adding the body afterwards has to claim
  // it without a step in between.
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* rb = go->AddComponent<Rigidbody>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  Steps(10);
  EXPECT_LT(go->transform()->position().y, 3.0f);
}

TEST_F(Bodies, ReparentingUnderABodyMakesAStaticColliderAPart) {
  GameObject* body = BodySphere("body", {0, 5, 0}, 0.5f, 1.0f);
  Get<Rigidbody>(body)->SetUseGravity(false);
  GameObject* wing = StaticBox("wing", {2, 5, 0}, {1, 1, 1});
  EXPECT_EQ(Get<BoxCollider>(wing)->attachedRigidbody(), nullptr);
  wing->transform()->SetParent(body->transform());
  // Reparenting alone attaches the collider, before any step runs.
  EXPECT_EQ(Get<BoxCollider>(wing)->attachedRigidbody(), Get<Rigidbody>(body));
  Get<Rigidbody>(body)->SetVelocity({0, 0, 1});
  Steps(50);
  EXPECT_NEAR(wing->transform()->position().z, 1.0f, 1e-3f);
  RaycastHit hit;
  // After 50 steps at 1 m/s the wing is at z = 1. The ray is aimed there, so a hit shows that the
  // collision shape moved along with the transform.
  ASSERT_TRUE(Physics::Raycast(Ray({2, 10, 1}, {0, -1, 0}), hit));
  EXPECT_EQ(hit.collider, Get<BoxCollider>(wing));
}

}  // namespace

namespace {

class ThinWall : public Bodies, public ::testing::WithParamInterface<CollisionDetectionMode> {};

TEST_P(ThinWall, ContinuousDetectionStopsAFastBallThatDiscreteLetsThrough) {
  // The wall is 0.05 m thick and spans z from 2.975 to 3.025.
  StaticBox("wall", {0, 0, 3}, {4, 4, 0.05f});
  GameObject* ball = BodySphere("ball", {0, 0, 0}, 0.09375f, 0.015f);
  auto* rb = Get<Rigidbody>(ball);
  rb->SetUseGravity(false);
  rb->SetCollisionDetectionMode(GetParam());
  // The ball's centre is at 2.7 and then at 3.6, with a radius of about 0.09, so neither position
  // touches the wall. Only a test of the path between them can find it.
  rb->SetVelocity({0, 0, 90});  // 0.9 m per substep, ten times the radius
  Steps(5);
  bool through = ball->transform()->position().z > 3.0f;
  // One comparison covers both modes: Discrete must end up behind the wall and Continuous must
  // not.
  EXPECT_EQ(through, GetParam() == CollisionDetectionMode::Discrete);
}

INSTANTIATE_TEST_SUITE_P(Modes, ThinWall,
                         ::testing::Values(CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous),
                         ByValue());

}  // namespace
