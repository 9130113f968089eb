// Physic materials: combining, loading as shared assets, edits reaching the
// next contact, static against dynamic friction; and scene files with physics
// components.
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/physics/PhysicsTestUtil.h"
#include "tests/support/TestNames.h"

using namespace engine;
using namespace engine::test;

namespace {

// The asset root is static state shared by the whole test process, so this fixture saves it,
// points it at the test data for the length of one test and puts it back afterwards. Tests that
// name materials by a relative path depend on it.
class Materials : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    oldRoot_ = Assets::Root();
    Assets::SetRoot(PHYSICS_TEST_DATA);
  }
  void TearDown() override {
    // Undoes SetUp in reverse order; a root left in place would carry over into later tests of the
    // same process.
    Assets::SetRoot(oldRoot_);
    PhysicsTest::TearDown();
  }
  std::string oldRoot_;
};

// Two combine modes and the value they must give: average 0.5, minimum 0.2, product 0.16 or
// maximum 0.8. The four results differ, so a wrong winner shows in the number.
struct CombineCase {
  PhysicMaterialCombine a, b;
  float expect;  // of 0.2 and 0.8
};

class CombineModes : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineModes, TheLaterModeWins) {
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.8f, GetParam().a, GetParam().b), GetParam().expect);
  // Same pair with the modes swapped: the winner must not depend on which material comes first.
  EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, 0.8f, GetParam().b, GetParam().a), GetParam().expect);
}

using C = PhysicMaterialCombine;
// After a pair of equal modes, three pairs step through neighbours in the order Average, Minimum,
// Multiply, Maximum, and the last pair takes both ends. Minimum with Multiply, for example, gives
// 0.2 * 0.8 = 0.16, the Multiply result.
INSTANTIATE_TEST_SUITE_P(Modes, CombineModes,
                         ::testing::Values(CombineCase{C::Average, C::Average, 0.5f},
                                           CombineCase{C::Average, C::Minimum, 0.2f},
                                           CombineCase{C::Minimum, C::Multiply, 0.16f},
                                           CombineCase{C::Multiply, C::Maximum, 0.8f},
                                           CombineCase{C::Average, C::Maximum, 0.8f}),
                         NamedBy([](const CombineCase& c) {
                           // Indexed by the enum's numeric value, so the names must stand in the
                           // order of the enumerators, and a new mode needs an entry here before a
                           // case uses it.
                           constexpr const char* kModes[] = {"Average", "Minimum", "Multiply", "Maximum"};
                           return ParamName(kModes[static_cast<int>(c.a)], kModes[static_cast<int>(c.b)]);
                         }));

// Drops the ball from 2 m onto the floor; returns the highest upward speed in
// the half second after the contact began.
float DropAndMeasureRebound(GameObject* ball, ContactLog* log) {
  // The helper is called several times on one ball, so position, velocity and log are all reset;
  // an "enter" left from the previous drop would count as a touch while the ball is still falling.
  ball->transform()->SetPosition({0, 2, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetVelocity({0, 0, 0});
  log->Clear();
  float best = 0;
  bool touched = false;
  // 100 steps of 0.02 s make 2 s. The fall takes about 0.6 s, which leaves ample time for the
  // rebound.
  for (int i = 0; i < 100; ++i) {
    World::Current().RunFrames(1, kStep);
    if (log->Count("enter")) touched = true;
    if (touched) best = std::max(best, rb->velocity().y);
  }
  // Without this check a ball that never landed would return 0 and pass for one that does not
  // bounce. It is an EXPECT because gtest's ASSERT macros need a function returning void.
  EXPECT_TRUE(touched);
  return best;
}

// Floor and ball hold the same material object, so a single SetBounciness call changes both sides
// of the contact.
TEST_F(Materials, EditReachesTheNextContact) {
  auto shared = PhysicMaterial::Create("shared", 0.5f, 0.5f, 0.0f);
  GameObject* floor = Floor();
  Get<BoxCollider>(floor)->SetMaterial(shared);
  GameObject* ball = BodySphere("ball", {0, 2, 0}, 0.25f, 1.0f);
  Get<SphereCollider>(ball)->SetMaterial(shared);
  // This local hides the fixture's own log, which collects the engine's log lines.
  auto* log = ball->AddComponent<ContactLog>();
  // Speed after falling h is sqrt(2 * g * h). The centre starts at 2 m and touches at its radius,
  // 0.25 m, so h is 1.75 m and the impact about 5.86 m/s.
  float impact = std::sqrt(2 * 9.81f * 1.75f);
  EXPECT_LT(DropAndMeasureRebound(ball, log), 0.05f) << "bounciness 0";
  shared->SetBounciness(0.8f);
  // About 4.69 m/s expected; the tolerance of a tenth of the impact leaves room for the fixed
  // step, which does not meet the floor at the exact moment of contact.
  EXPECT_NEAR(DropAndMeasureRebound(ball, log), 0.8f * impact, 0.1f * impact);
  // Swapping one collider's material: average of 0.8 and 0.
  Get<SphereCollider>(ball)->SetMaterial(PhysicMaterial::Create("dead", 0.5f, 0.5f, 0.0f));
  // The floor still has the shared material at 0.8, so the pair averages 0.4 and the ball leaves
  // at about 2.34 m/s.
  EXPECT_NEAR(DropAndMeasureRebound(ball, log), 0.4f * impact, 0.1f * impact);
}

// A bounciness above 1 (the tuning menu does not limit it) returns at most the
// energy of the impact: over ten bounces the ball never leaves a contact faster
// than it arrived at the first, and its peaks do not rise.
TEST_F(Materials, BouncinessAboveOneGainsNoSpeed) {
  auto springy = PhysicMaterial::Create("springy", 0.0f, 0.0f, 1.5f);
  GameObject* floor = Floor();
  Get<BoxCollider>(floor)->SetMaterial(springy);
  GameObject* ball = BodySphere("ball", {0, 2, 0}, 0.25f, 1.0f);
  Get<SphereCollider>(ball)->SetMaterial(springy);
  auto* rb = ball->GetComponent<Rigidbody>();
  auto* log = ball->AddComponent<ContactLog>();
  const float impact = std::sqrt(2 * 9.81f * 1.75f);
  int bounces = 0;
  float lastUp = 0.0f, worst = 0.0f;
  // One full bounce from this height lasts about 1.2 s, so ten need some 11 s; the limit of 2000
  // steps is 40 s and just keeps a ball that stops bouncing from looping forever.
  for (int i = 0; i < 2000 && bounces < 10; ++i) {
    // Cleared before each frame, so the count below sees contacts of this frame alone.
    log->Clear();
    World::Current().RunFrames(1, kStep);
    const float vy = rb->velocity().y;
    // A contact counts as a bounce if the ball was not rising in the frame before; a second
    // "enter" on the way up is therefore not counted twice.
    if (log->Count("enter") && lastUp <= 0.0f) ++bounces;
    worst = std::max(worst, vy);
    lastUp = vy;
  }
  EXPECT_EQ(bounces, 10);
  // One percent of slack puts the limit near 5.92 m/s. An unclamped 1.5 would already give about
  // 8.8 m/s after the first bounce.
  EXPECT_LE(worst, impact * 1.01f) << "the combined restitution is clamped to 1";
}

// Takes WithParamInterface rather than TestWithParam, which would bring in a second
// ::testing::Test base beside the one from Materials.
class FastBounce : public Materials, public ::testing::WithParamInterface<CollisionDetectionMode> {};

TEST_P(FastBounce, FastBallBouncesOffAWallAsItsMaterialSays) {
  auto bouncy = PhysicMaterial::Create("bouncy", 0.2f, 0.2f, 0.8f);
  // The near face is at z = 3 - 0.25 = 2.75, so the ball's centre should turn back at about 2.656.
  GameObject* wall = StaticBox("wall", {0, 0, 3}, {4, 4, 0.5f});
  Get<BoxCollider>(wall)->SetMaterial(bouncy);
  GameObject* ball = BodySphere("ball", {0, 0, 0}, 0.09375f, 0.015f);
  Get<SphereCollider>(ball)->SetMaterial(bouncy);
  auto* rb = Get<Rigidbody>(ball);
  rb->SetUseGravity(false);
  rb->SetCollisionDetectionMode(GetParam());
  // The ball covers 0.304 m in a step, more than its own diameter of 0.1875 m, so it can pass from
  // clear of the wall to deep inside it between two steps.
  rb->SetVelocity({0, 0, 15.2f});
  // Contact comes after about 0.175 s; 25 steps are 0.5 s, so the velocity is read well after the
  // rebound.
  Steps(25);
  EXPECT_NEAR(rb->velocity().z, -0.8f * 15.2f, 0.1f * 15.2f);
  // 2.7 lies between the centre's turning point and the wall's face.
  EXPECT_LT(ball->transform()->position().z, 2.7f) << "never went through the wall";
}

// Both detection modes must meet the same bounds.
INSTANTIATE_TEST_SUITE_P(Modes, FastBounce,
                         ::testing::Values(CollisionDetectionMode::Discrete, CollisionDetectionMode::Continuous),
                         ByValue());

TEST_F(Materials, SlowContactsDoNotBounce) {
  auto shared = PhysicMaterial::Create("shared", 0.5f, 0.5f, 1.0f);
  GameObject* floor = Floor();
  Get<BoxCollider>(floor)->SetMaterial(shared);
  GameObject* ball = BodySphere("ball", {0, 0.3f, 0}, 0.25f, 1.0f);  // lands at about 1 m/s
  Get<SphereCollider>(ball)->SetMaterial(shared);
  Steps(30);
  // A ball at the top of a bounce is also slow, so speed alone proves little. With full
  // restitution it would climb back to 0.3 m, which the height check below rejects.
  EXPECT_LT(Get<Rigidbody>(ball)->velocity().y, 0.05f);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.02f);
}

TEST_F(Materials, StaticFrictionHoldsWhatDynamicFrictionLetsSlide) {
  // A 30 degree slope: tan 30 = 0.577 lies between the static and dynamic friction.
  auto grippy = PhysicMaterial::Create("grippy", 0.3f, 0.8f, 0.0f);
  GameObject* slope = StaticBox("slope", {0, 0, 0}, {10, 1, 4});
  slope->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
  Get<BoxCollider>(slope)->SetMaterial(grippy);
  // Read after the rotation, since both axes turn with the slope. Turned by +30 degrees about z,
  // its right axis points uphill, hence the minus sign.
  Vector3 up = slope->transform()->up(), down = slope->transform()->right() * -1.0f;
  auto place = [&](const char* name, float along) {
    // 0.75 is half the slope's thickness plus half the box, 0.5 + 0.25, so the box starts flush
    // with the surface.
    GameObject* box = BodyBox(name, slope->transform()->position() + up * 0.75f + down * along, {0.5f, 0.5f, 0.5f}, 1);
    box->transform()->SetRotation(slope->transform()->rotation());
    Get<BoxCollider>(box)->SetMaterial(grippy);
    return box;
  };
  // Negative is uphill: the moving box starts 4 m below the resting one and slides away from it.
  GameObject* resting = place("resting", -2.0f);
  GameObject* sliding = place("sliding", 2.0f);
  // Lets both boxes settle before the start positions are taken, so settling does not use up the
  // 0.02 m allowed below.
  Steps(10);
  Vector3 restStart = resting->transform()->position();
  // Static friction would hold this box as well; the push puts it in the dynamic regime. From
  // there it gains 9.81 * (0.5 - 0.3 * 0.866), about 2.4 m/s2, and covers roughly 3 m in the
  // second that follows.
  Get<Rigidbody>(sliding)->SetVelocity(down * 2.0f);
  Vector3 slideStart = sliding->transform()->position();
  Steps(50);
  EXPECT_LT(Vector3::Distance(resting->transform()->position(), restStart), 0.02f) << "held by static friction";
  EXPECT_GT(Vector3::Distance(sliding->transform()->position(), slideStart), 2.0f) << "keeps sliding";
}

TEST_F(Materials, LoadedOncePerWorldAndSharedByEveryUser) {
  LoadContext ctx;
  std::shared_ptr<PhysicMaterial> a, b;
  Json ref = {{"physicMaterial", "materials/Bouncy.json"}};
  ASSERT_TRUE(FieldCodec<std::shared_ptr<PhysicMaterial>>::Load(ref, a, ctx)) << ctx.error;
  ASSERT_TRUE(FieldCodec<std::shared_ptr<PhysicMaterial>>::Load(ref, b, ctx)) << ctx.error;
  // Compares the pointers, not the contents: both loads must yield one object, so that an edit
  // reaches all its users.
  EXPECT_EQ(a, b);
  EXPECT_FLOAT_EQ(a->dynamicFriction(), 0.2f);
  EXPECT_FLOAT_EQ(a->staticFriction(), 0.4f);
  EXPECT_FLOAT_EQ(a->bounciness(), 0.9f);
  EXPECT_EQ(a->bounceCombine(), PhysicMaterialCombine::Maximum);
  EXPECT_EQ(a->frictionCombine(), PhysicMaterialCombine::Average);
  EXPECT_EQ(a->name(), "Bouncy");
  Json saved;
  FieldCodec<std::shared_ptr<PhysicMaterial>>::Save(a, saved);
  // Saving must write the reference back instead of the material's fields, or a reload would no
  // longer share the asset.
  EXPECT_EQ(saved, ref);
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores. errorPart has to occur somewhere in the load error.
struct BadMaterial {
  const char* name;
  Json value;
  const char* errorPart;
};

class BadMaterials : public Materials, public ::testing::WithParamInterface<BadMaterial> {};

TEST_P(BadMaterials, ErrorNamesTheFileOrField) {
  LoadContext ctx;
  std::shared_ptr<PhysicMaterial> m;
  EXPECT_FALSE(FieldCodec<std::shared_ptr<PhysicMaterial>>::Load(GetParam().value, m, ctx));
  EXPECT_NE(ctx.error.find(GetParam().errorPart), std::string::npos) << ctx.error;
}

// The first two values refer to a file, the next two describe a material inline, and the last is
// no object at all. The misspelt key "frition" is intended: an unknown field must be an error, not
// ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadMaterials,
    ::testing::Values(
        BadMaterial{"missingFile", {{"physicMaterial", "materials/Missing.json"}}, "materials/Missing.json"},
        BadMaterial{"badValue", {{"physicMaterial", "materials/Broken.json"}}, "Broken.json: dynamicFriction"},
        BadMaterial{"inlineUnknownField", {{"frition", 1}}, "unknown field \"frition\""},
        BadMaterial{"inlineBadCombine", {{"bounceCombine", "Loudest"}}, "bounceCombine"},
        BadMaterial{"notAnObject", Json(3), "expected"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(Materials, SceneFileSetsEveryPhysicsField) {
  ASSERT_NE(SceneManager::LoadSceneFile(std::string(PHYSICS_TEST_DATA) + "/scenes/Physics.json"), nullptr);
  GameObject* block = GameObject::Find("block");
  ASSERT_NE(block, nullptr);
  auto* rb = Get<Rigidbody>(block);
  EXPECT_FLOAT_EQ(rb->mass(), 0.011f);
  EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
  EXPECT_EQ(rb->constraints(), kFreezeRotationX);
  EXPECT_EQ(rb->collisionDetectionMode(), CollisionDetectionMode::Continuous);
  EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 100.0f);
  EXPECT_TRUE(rb->IsSleeping()) << "authored asleep";
  // Both colliders must hold the same material object, as two loads of one reference do.
  EXPECT_EQ(Get<BoxCollider>(block)->material(), Get<BoxCollider>(GameObject::Find("floor"))->material());
  EXPECT_EQ(Get<BoxCollider>(block)->attachedRigidbody(), rb);

  GameObject* ball = GameObject::Find("ball");
  EXPECT_FALSE(Get<Rigidbody>(ball)->useGravity());
  EXPECT_NEAR(Get<Rigidbody>(ball)->velocity().z, 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(Get<SphereCollider>(ball)->material()->bounciness(), 0.5f);

  auto* zone = Get<CapsuleCollider>(GameObject::Find("zone"));
  EXPECT_TRUE(zone->isTrigger());
  EXPECT_EQ(zone->direction(), 2);
  EXPECT_EQ(zone->center(), (Vector3{0, 0.5f, 0}));

  RaycastHit hit;
  // No step has run since the load, so the cast must already find the colliders where the file put
  // them.
  ASSERT_TRUE(Physics::Raycast(Ray({0.25f, 1.25f, 0}, {0, 0, 1}), hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "panel");
  EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-4f);
  EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
  Steps(50);
  // 50 steps are 1 s, so 3 m/s without gravity carries the ball 3 m along z.
  EXPECT_NEAR(ball->transform()->position().z, 3.0f, 1e-3f);
}

TEST_F(Materials, SceneWithABadMaterialFailsNamingFileObjectAndField) {
  EXPECT_EQ(SceneManager::LoadSceneFile(std::string(PHYSICS_TEST_DATA) + "/scenes/BadMaterial.json"), nullptr);
  bool named = false;
  // All the parts must stand in a single error line; separate searches of the log would also
  // accept them scattered over several messages.
  for (const LogLine& l : log->lines())
    if (l.level == LogLevel::Error && l.text.find("BadMaterial.json") != std::string::npos &&
        l.text.find("object 7") != std::string::npos && l.text.find("material") != std::string::npos &&
        l.text.find("Missing.json") != std::string::npos)
      named = true;
  EXPECT_TRUE(named);
  // Here the error sits inside the material file, and it must still make the whole scene fail.
  EXPECT_EQ(SceneManager::LoadSceneFile(std::string(PHYSICS_TEST_DATA) + "/scenes/BrokenMaterial.json"), nullptr);
  EXPECT_GE(log->Count(LogLevel::Error, "dynamicFriction"), 1);
}

}  // namespace
