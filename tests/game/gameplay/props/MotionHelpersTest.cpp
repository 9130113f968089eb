// The motion helpers on small scenes of their own: spins, orbits, the eased
// coin spin, the billboard (with the real rig for the head), the yaw follower,
// the curve animation, the position follower and the wind volume.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/core/input/Controls.h"
#include "game/core/platform/ActiveCamera.h"
#include "game/core/platform/CameraManager.h"
#include "game/gameplay/props/AutoRotate.h"
#include "game/gameplay/props/AutoTransforms.h"
#include "game/gameplay/props/BillboardFront.h"
#include "game/gameplay/props/CoinRotation.h"
#include "game/gameplay/props/CurveTransforms.h"
#include "game/gameplay/props/PositionMatch.h"
#include "game/gameplay/props/RotateAround.h"
#include "game/gameplay/props/SetYRotationWithinRange.h"
#include "game/gameplay/props/SpriteRotator.h"
#include "game/gameplay/props/Wind.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Shared helpers for the tests below. Most need only bare scene objects, so SetUp is left as
// GameplayFixture has it and builds neither the player rig nor a game state; Billboard adds both.
class MotionHelpers : public GameplayFixture {
 protected:
  static engine::GameObject* Prop(const char* name = "Prop", Vector3 at = {}, Quaternion rot = {}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPositionAndRotation(at, rot);
    return go;
  }
  // Compares by the angle between the two rotations, in degrees, so different Euler triples for
  // the same orientation still match. The Euler angles are printed only to make a failure
  // readable.
  static void ExpectRotation(Quaternion got, Quaternion want, float epsDeg = 0.05f) {
    EXPECT_LE(Quaternion::Angle(got, want), epsDeg)
        << "got " << got.eulerAngles().x << ", " << got.eulerAngles().y << ", " << got.eulerAngles().z;
  }
  // The tolerance applies to each component separately, not to the distance between the points.
  static void ExpectNear(Vector3 got, Vector3 want, float eps = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, eps);
    EXPECT_NEAR(got.y, want.y, eps);
    EXPECT_NEAR(got.z, want.z, eps);
  }
};

// The expected pose is the start rotation times the step. With the step on the right it is taken
// in the object's own frame; on the left it would be a turn about world axes, and the tilted case
// would fail.
TEST_F(MotionHelpers, AutoRotateTurnsSpeedDegreesASecondAboutItsFlaggedOwnAxes) {
  struct Case {
    bool x, y, z;
    Quaternion start;
    Vector3 perSecond;  // own-axis Euler step after one second
  };
  const Quaternion tilted = Quaternion::Euler(90, 0, 0);
  const Case cases[] = {
      {false, true, false, {}, {0, 90, 0}},
      // Its own y axis, not the world's: tilted onto its back it turns about world z.
      {false, true, false, tilted, {0, 90, 0}},
      {true, false, false, {}, {90, 0, 0}},
      {false, false, true, {}, {0, 0, 90}},
  };
  for (const Case& c : cases) {
    engine::GameObject* go = Prop("Spinner", {}, c.start);
    auto* r = go->AddComponent<AutoRotate>();
    r->Speed = 90;
    r->RotateOnX = c.x;
    r->RotateOnY = c.y;
    r->RotateOnZ = c.z;
    Seconds(1.0f);
    ExpectRotation(go->transform()->rotation(), c.start * Quaternion::Euler(c.perSecond), 0.2f);
    // Removes the spinner so that the next case runs alone in the world.
    world->DestroyImmediate(go);
  }
}

// Runs a single frame on purpose: small turns about three axes at once do not add up to one Euler
// rotation of the summed angles, so a longer run would need a different expected value. After one
// frame each axis has turned 5 degrees times the frame time.
TEST_F(MotionHelpers, AutoRotateWithItsDefaultsTurnsFiveDegreesASecondOnEveryAxis) {
  engine::GameObject* go = Prop();
  auto* r = go->AddComponent<AutoRotate>();
  EXPECT_EQ(r->Speed, 5.0f);
  Frames(1);
  ExpectRotation(go->transform()->rotation(), Quaternion::Euler(Vector3(5, 5, 5) * engine::test::kFrame), 1e-3f);
}

// Covers both velocities in turn: 2 units a second along its own z takes x from 1 to 3, then -90
// degrees a second undoes the starting yaw of 90 and leaves no rotation.
TEST_F(MotionHelpers, AutoTransformsMovesAlongItsOwnAxes) {
  engine::GameObject* go = Prop("Drifter", {1, 0, 0}, Quaternion::Euler(0, 90, 0));
  auto* t = go->AddComponent<AutoTransforms>();
  t->translationVelocity = {0, 0, 2};
  Seconds(1.0f);
  // Its own forward is world +x after the 90 degree yaw.
  ExpectNear(go->transform()->position(), {3, 0, 0}, 0.03f);
  // Stops the drift so that the second half measures the turn alone.
  t->translationVelocity = {};
  t->rotationVelocity = {0, -90, 0};
  Seconds(1.0f);
  ExpectRotation(go->transform()->rotation(), Quaternion::identity(), 0.2f);
}

// The orbit keeps the height of 2 and the radius of 10: after 5 degrees the position is about
// (9.96, 2, -0.87). The object turns with the orbit, so its own yaw is 5 degrees too.
TEST_F(MotionHelpers, RotateAroundOrbitsTheWorldOriginAtFiveDegreesASecond) {
  engine::GameObject* go = Prop("Moon", {10, 2, 0});
  go->AddComponent<RotateAround>();
  Seconds(1.0f);
  ExpectNear(go->transform()->position(), Quaternion::Euler(0, 5, 0) * Vector3(10, 2, 0), 0.02f);
  ExpectRotation(go->transform()->rotation(), Quaternion::Euler(0, 5, 0), 0.05f);
}

// Two seconds at 45 degrees make a 90 degree roll about its own z axis. The starting yaw of 90
// separates that axis from the world's z, so a turn about the wrong one shows.
TEST_F(MotionHelpers, SpriteRotatorTurnsInItsOwnPlane) {
  engine::GameObject* go = Prop("Sprite", {}, Quaternion::Euler(0, 90, 0));
  go->AddComponent<SpriteRotator>()->_rotationSpeed = 45;
  Seconds(2.0f);
  ExpectRotation(go->transform()->rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 90), 0.2f);
}

TEST_F(MotionHelpers, CoinRotationSpinsAboutTheWorldVertical) {
  // multiplier 60: a step of 10 pi degrees, eased by the frame time each frame.
  // The spin starts from where the coin was placed: its stored rotation starts
  // as all zeros, and easing toward a step past that would throw the coin off.
  const Quaternion start = Quaternion::Euler(20, 30, 0);
  // The 20 degree pitch in the start pose tilts the coin's own y axis away from the world's, which
  // lets the check tell the two apart.
  engine::GameObject* go = Prop("Coin", {}, start);
  go->AddComponent<CoinRotation>()->multiplier = 60;
  Seconds(1.0f);
  // The 10 pi degree step, eased in by the frame time over one second, adds up to about 31.4
  // degrees. It is multiplied on the left of the start pose below, since the turn is about the
  // world's vertical.
  const float turned = 60 * engine::Mathf::PI / 6.0f;
  ExpectRotation(go->transform()->rotation(), Quaternion::AngleAxis(turned, Vector3::up()) * start, 0.3f);
}

// Adds a game state and the real player rig, so that there is a live head to face. The state is
// made before the rig, and two frames run before the controls and the camera are looked up.
class Billboard : public MotionHelpers {
 protected:
  void SetUp() override {
    MotionHelpers::SetUp();
    MakeState();
    BuildRig();
    Frames(2);
    // A fatal check: if the controls are not live, SetUp ends here and the test body does not run.
    ASSERT_NE(Controls::Live(), nullptr);
    // The centre eye of the active camera. The tests place their signs relative to it, so they do
    // not depend on where the rig stands.
    head = pc->m_CamManager->activeCamera->CenterEye()->transform();
  }
  engine::Transform* head = nullptr;
};

TEST_F(Billboard, FacesTheHeadWithoutTilting) {
  struct Case {
    Vector3 offset;  // from the head
    bool initial;
  };
  const Case cases[] = {{{0, 5, 4}, false}, {{3, -2, 0}, false}, {{-2, 0, -2}, false}, {{0, 5, 4}, true}};
  for (const Case& c : cases) {
    engine::GameObject* go = Prop("Sign", head->position() + c.offset);
    go->AddComponent<BillboardFront>()->applyInitialRotation = c.initial;
    Frames(2);
    // The expected direction runs from the sign to the head with the height dropped: the offset
    // (0, 5, 4) gives (0, 0, -4), the same as for a sign level with the head.
    const Quaternion look = Quaternion::LookRotation(Vector3(-c.offset.x, 0, -c.offset.z));
    // With applyInitialRotation set, a further 270 degree pitch is applied in the sign's own frame
    // after it has turned to the head.
    const Quaternion want = c.initial ? look * Quaternion::Euler(270, 0, 0) : look;
    ExpectRotation(go->transform()->rotation(), want, 0.05f);
    world->DestroyImmediate(go);
  }
}

// First gives the sign a known facing, world -x, then takes away in turn the horizontal direction
// to the head and the controls. Both must leave that facing untouched.
TEST_F(Billboard, KeepsItsRotationWithTheHeadStraightAboveOrWithoutABackEnd) {
  engine::GameObject* go = Prop("Below", head->position() + Vector3(2, -3, 0));
  go->AddComponent<BillboardFront>()->applyInitialRotation = false;
  Frames(2);
  const Quaternion facing = Quaternion::LookRotation(Vector3(-1, 0, 0));
  ExpectRotation(go->transform()->rotation(), facing, 0.05f);
  // Straight below the head there is nothing to face: it stays turned as it was.
  go->transform()->SetPosition(head->position() - Vector3(0, 3, 0));
  Frames(2);
  ExpectRotation(go->transform()->rotation(), facing, 1e-3f);

  // From this spot a working billboard would turn to world -z, so an unchanged rotation proves
  // that it did not update without the controls.
  go->transform()->SetPosition(head->position() + Vector3(0, 0, 5));
  Controls::Instance = engine::Handle<Controls>();
  Frames(2);
  ExpectRotation(go->transform()->rotation(), facing, 1e-3f);
}

// The target yaw is relative to the parent: 20 for the base plus 90 gives 110 in the world.
// angularSpeed is not in degrees a second, as 3 of those over 3 seconds would cover only 9
// degrees.
TEST_F(MotionHelpers, SetYRotationWithinRangeTurnsTowardTheYawOverItsParent) {
  engine::GameObject* parent = Prop("Base", {}, Quaternion::Euler(0, 20, 0));
  engine::GameObject* go = engine::GameObject::Create("Head", parent->transform());
  go->transform()->SetLocalRotation(Quaternion::identity());
  auto* s = go->AddComponent<SetYRotationWithinRange>();
  s->angularSpeed = 3;
  s->setYTargetRotation(90);
  Frames(1);
  // The rate builds up by the remaining angle but never past angularSpeed.
  EXPECT_EQ(s->currentAngularSpeed(), 3.0f);
  Seconds(3.0f);
  ExpectRotation(go->transform()->rotation(), Quaternion::Euler(0, 110, 0), 0.5f);
}

// Both the rotation and the rate must stay as they were, so no speed builds up while there is no
// parent.
TEST_F(MotionHelpers, SetYRotationWithinRangeWithoutAParentDoesNothing) {
  engine::GameObject* go = Prop("Loose", {}, Quaternion::Euler(0, 10, 0));
  auto* s = go->AddComponent<SetYRotationWithinRange>();
  s->angularSpeed = 5;
  s->setYTargetRotation(90);
  Seconds(1.0f);
  ExpectRotation(go->transform()->rotation(), Quaternion::Euler(0, 10, 0), 1e-3f);
  EXPECT_EQ(s->currentAngularSpeed(), 0.0f);
}

// Builds animations whose local x can be read directly as the curve's value, which turns the
// timing checks into plain numbers.
class Curves : public MotionHelpers {
 protected:
  /// A curve animation whose position x follows progress (0..1) along a line.
  CurveTransforms* Make(float duration, bool repeat, bool pingpong) {
    engine::GameObject* go = Prop("Bobber");
    auto* c = go->AddComponent<CurveTransforms>();
    // A straight line from (0, 0) to (1, 1), with translateMax of 1 on x: halfway through the
    // duration x is 0.5.
    c->tranlateCurve = engine::anim::AnimationCurve::Linear(0, 0, 1, 1);
    c->translateMax = {1, 0, 0};
    c->duration = duration;
    c->repeat = repeat;
    c->pingpong = pingpong;
    return c;
  }
  static float X(CurveTransforms* c) { return c->transform()->localPosition().x; }
};

// One pass takes a second, so x peaks at 1 s and is back at 0 at 2 s. The reverse flag flips at
// each end, and the component stays enabled throughout.
TEST_F(Curves, RepeatWithPingpongPlaysForwardBackwardForward) {
  CurveTransforms* c = Make(1.0f, true, true);
  Seconds(0.5f);
  EXPECT_NEAR(X(c), 0.5f, 0.02f);
  Seconds(0.5f);
  EXPECT_NEAR(X(c), 1.0f, 0.02f);
  EXPECT_TRUE(c->reverse);
  Seconds(0.5f);
  EXPECT_NEAR(X(c), 0.5f, 0.03f);
  Seconds(0.5f);
  EXPECT_NEAR(X(c), 0.0f, 0.03f);
  EXPECT_FALSE(c->reverse);
  Seconds(0.25f);
  EXPECT_NEAR(X(c), 0.25f, 0.03f);
  EXPECT_TRUE(c->enabled());
}

// Runs 0.1 s past the duration to show that x is held at exactly 1 and does not overshoot; the
// second wait shows that the pose stays put once the component is disabled.
TEST_F(Curves, WithoutRepeatItStopsAtTheEndPoseAndDisablesItself) {
  CurveTransforms* c = Make(0.5f, false, false);
  Seconds(0.6f);
  EXPECT_FALSE(c->enabled());
  EXPECT_FLOAT_EQ(X(c), 1.0f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(X(c), 1.0f);
}

// Each channel is its minimum plus its maximum times the curve. Constant curves make scale and
// rotation independent of progress, so one frame is enough: y is 2 + 0, and the yaw is 90 times
// 0.5, which is 45.
TEST_F(Curves, MinPlusMaxTimesTheCurveAndDefaultScaleFields) {
  CurveTransforms* c = Make(1.0f, false, false);
  c->translateMin = {0, 2, 0};
  c->scaleCurve = engine::anim::AnimationCurve::Constant(0, 1, 1);
  c->rotationMax = {0, 90, 0};
  c->rotationCurve = engine::anim::AnimationCurve::Constant(0, 1, 0.5f);
  Frames(1);
  // Default scaleMin and scaleMax are one: a curve value of 1 makes the scale 2.
  ExpectNear(c->transform()->localScale(), {2, 2, 2});
  EXPECT_FLOAT_EQ(c->transform()->localPosition().y, 2.0f);
  ExpectRotation(c->transform()->localRotation(), Quaternion::Euler(0, 45, 0), 1e-3f);
}

// A forward run ends at the curve's end, x = 1, and a reversed one at its start, x = 0. Either way
// one frame must both set that pose and disable the component, without dividing by the duration
// going wrong.
TEST_F(Curves, ADurationOfZeroOrLessIsARunFinishedAtOnce) {
  struct Case {
    float duration;
    bool reverse;
    float x;
  };
  const Case cases[] = {{0.0f, false, 1.0f}, {-1.0f, false, 1.0f}, {0.0f, true, 0.0f}};
  for (const Case& k : cases) {
    CurveTransforms* c = Make(k.duration, false, false);
    // Set before the first frame, since that frame already finishes the run.
    c->reverse = k.reverse;
    Frames(1);
    EXPECT_FLOAT_EQ(X(c), k.x) << k.duration;
    EXPECT_FALSE(c->enabled()) << k.duration;
    world->DestroyImmediate(c->gameObject());
  }
}

// The position tolerance is far smaller than the target's move in one frame, so a follower lagging
// by a frame would fail. Only the position is copied: the follower keeps its own yaw of 30.
TEST_F(MotionHelpers, PositionMatchFollowsItsTargetLateInTheFrame) {
  engine::GameObject* target = Prop("Target", {1, 2, 3});
  target->AddComponent<AutoTransforms>()->translationVelocity = {0, 0, 1};
  engine::GameObject* go = Prop("Follower", {}, Quaternion::Euler(0, 30, 0));
  go->AddComponent<PositionMatch>()->target = engine::Handle<engine::GameObject>(target);
  Frames(1);
  // Same frame as the target's move: the follower runs after every per-frame step.
  ExpectNear(go->transform()->position(), target->transform()->position(), 1e-5f);
  ExpectRotation(go->transform()->rotation(), Quaternion::Euler(0, 30, 0), 1e-3f);
  // With the target gone the follower stays at its last place, just past z = 3, and does not jump
  // back to the origin.
  world->DestroyImmediate(target);
  Frames(1);
  EXPECT_GT(go->transform()->position().z, 3.0f);
}

// Make stores the latest pair in wind and body, so a test that calls it again must first destroy
// the earlier pair, or two volumes would overlap at the origin.
class WindVolume : public MotionHelpers {
 protected:
  /// A trigger box yawed by windYaw with a weightless body of mass 1 inside, yawed by bodyYaw.
  void Make(float windYaw, float bodyYaw, bool kinematic = false) {
    engine::GameObject* volume = Prop("Wind", {}, Quaternion::Euler(0, windYaw, 0));
    auto* box = volume->AddComponent<engine::BoxCollider>();
    // Reaches 10 units each way from the origin, so a body pushed for a second at these forces
    // stays inside.
    box->SetSize({20, 20, 20});
    box->SetIsTrigger(true);
    wind = volume->AddComponent<Wind>();
    engine::GameObject* ball = Prop("Leaf", {0, 0, 0}, Quaternion::Euler(0, bodyYaw, 0));
    body = ball->AddComponent<engine::Rigidbody>();
    // Without gravity, any velocity the body gains comes from the wind.
    body->SetUseGravity(false);
    body->SetIsKinematic(kinematic);
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
  }
  Wind* wind = nullptr;
  engine::Rigidbody* body = nullptr;
};

TEST_F(WindVolume, IsCalmUntilItsIntensityIsSet) {
  Make(0, 0);
  Seconds(0.5f);
  EXPECT_EQ(body->velocity(), Vector3::zero());
}

// A force of 1 on a mass of 1 for one second gives a speed of about 1. The first velocity check
// measures the part along the expected direction, the second that nothing is left across it.
TEST_F(WindVolume, PushesAlongTheChosenForward) {
  struct Case {
    bool bodyForward;
    Vector3 direction;
  };
  // The volume faces world +x, the body world -z.
  const Case cases[] = {{false, {1, 0, 0}}, {true, {0, 0, -1}}};
  for (const Case& c : cases) {
    Make(90, 180);
    // False pushes along the volume's forward, true along the forward of the body that was hit.
    // The two yaws differ by 90 degrees, so taking the wrong one fails both checks.
    wind->UseHitCollidersForwardVectorForWindDir = c.bodyForward;
    // 100 x the default factor 0.01: a force of 1 on a body of mass 1.
    wind->setIntensity(100);
    EXPECT_FLOAT_EQ(wind->intensity(), 1.0f);
    Seconds(1.0f);
    const Vector3 v = body->velocity();
    EXPECT_NEAR(Vector3::Dot(v, c.direction), 1.0f, 0.06f) << c.bodyForward;
    EXPECT_NEAR((v - c.direction * Vector3::Dot(v, c.direction)).magnitude(), 0.0f, 1e-3f) << c.bodyForward;
    world->DestroyImmediate(wind->gameObject());
    world->DestroyImmediate(body->gameObject());
  }
}

// Uses the same intensity that moves a dynamic body in the test above, so the stillness here is
// down to the kinematic flag.
TEST_F(WindVolume, LeavesKinematicBodiesAlone) {
  Make(0, 0, true);
  wind->setIntensity(100);
  Seconds(0.5f);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_EQ(body->transform()->position(), Vector3::zero());
}

}  // namespace
}  // namespace game::test
