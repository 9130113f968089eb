/*
 * Pins down the conventions and edge cases of the maths types that the rest of the engine builds
 * on: handedness, rotation order, angle ranges, clamping and degenerate input. The checks are
 * plain calls on values, without a world or shared state, so the tests can run in any order.
 * Vectors mostly go through one helper with a tolerance, while results that must be exact, such as
 * the identity for a zero axis, use plain equality. Rotations are compared as rotations rather
 * than by their angles, because different angles can describe the same one.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

using namespace engine;

namespace {
// Compares each component by itself, so a failure tells which axis is wrong. The default tolerance
// suits values around 1; angles in degrees need a wider one.
void ExpectVec(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

struct RotCase {
  Vector3 euler;
  Vector3 in;
  Vector3 out;
};

TEST(Quaternion, EulerRotatesByConvention) {
  // Left-handed, Y up, +Z forward; Z applied first, then X, then Y.
  const RotCase cases[] = {
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
      {{0, -90, 0}, Vector3::forward(), Vector3::left()},
      {{90, 0, 0}, Vector3::forward(), Vector3::down()},
      {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      {{0, 180, 0}, Vector3::right(), Vector3::left()},
      // Z first then X: roll 90 takes right to up, pitch 90 takes up to forward.
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},
      // X then Y: pitch down 90 gives down, yaw keeps it down.
      {{90, 90, 0}, Vector3::forward(), Vector3::down()},
  };
  for (auto& c : cases) {
    // A failure is reported at the line inside ExpectVec, so the trace is what tells which angles
    // it belongs to.
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectVec(Quaternion::Euler(c.euler) * c.in, c.out);
  }
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
  const Vector3 cases[] = {{10, 20, 30}, {-10, -20, -30}, {0, 270, 0}, {45, 350, 5}, {300, 100, 200}, {0, 0, 0}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    Vector3 back = q.eulerAngles();
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
    // Compares the rotations because the angles read back may differ from those put in: a pitch of
    // 300 and one of -60 are the same turn.
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(back), q)) << e.x << "," << e.y << "," << e.z;
  }
  // Negative angles come back with 360 added: -10 becomes 350.
  ExpectVec(Quaternion::Euler(-10, -20, -30).eulerAngles(), {350, 340, 330}, 1e-2f);
  // Looking straight down folds the roll into the yaw but keeps the rotation.
  Quaternion down = Quaternion::Euler(90, 30, 40);
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(down.eulerAngles()), down, 0.05f));
}

TEST(Quaternion, LookRotationAngleAxisAndDegenerateInputs) {
  ExpectVec(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
  ExpectVec(Quaternion::LookRotation({1, 0, 1}) * Vector3::up(), Vector3::up());
  // A zero direction or axis defines no rotation; the identity has to come back rather than NaN
  // from dividing by a zero length.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
  // Looking along the up axis leaves the roll undefined, so only the forward direction is checked.
  ExpectVec(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
  ExpectVec(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
  float angle;
  Vector3 axis;
  Quaternion::AngleAxis(30, {0, 0, 1}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 30, 1e-3);
  ExpectVec(axis, {0, 0, 1});
}

TEST(Quaternion, InterpolationAngleInverseAndRotateTowards) {
  Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45, 1e-3);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 2.0f)), 90, 1e-3);  // clamped
  // Goes on past the end of the turn: 1.5 * 90 = 135 degrees.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::SlerpUnclamped(a, b, 1.5f)), 135, 1e-2);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.5f)), 45, 1e-2);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30, 1e-3);
  // A step larger than the 90 degrees left stops at the target and does not overshoot.
  EXPECT_TRUE(Quaternion::Approximately(Quaternion::RotateTowards(a, b, 200), b));
  Quaternion q = Quaternion::Euler(12, 34, 56);
  EXPECT_TRUE(Quaternion::Approximately(q * Quaternion::Inverse(q), Quaternion::identity()));
}

TEST(Mathf, ScalarHelpers) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15.0f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  // An empty range gives 0 instead of a division by zero.
  EXPECT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  // 9 + 3 would be 12, so the step stops at the target.
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_EQ(Mathf::SmoothStep(0, 1, 0.5f), 0.5f);
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 3);  // halves away from zero
  EXPECT_EQ(Mathf::RoundToInt(-2.5f), -3);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // Close to zero a purely relative tolerance would shrink to almost nothing, so this needs an
  // absolute floor.
  EXPECT_TRUE(Mathf::Approximately(0.0f, 5e-7f));
  // Takes the short way through 360, giving 20 and not -340.
  EXPECT_NEAR(Mathf::DeltaAngle(350, 10), 20, 1e-4);
}

TEST(Vector3, NormaliseAndAngles) {
  // A vector too short to have a reliable direction becomes zero instead of being scaled up.
  EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
  ExpectVec(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f});
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90, 1e-3);
  // Positive about up is the same sense in which a yaw of 90 takes forward to right.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-3);
  ExpectVec(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  ExpectVec(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 4), {4, 0, 0});
  ExpectVec(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, -1), {0, 0, 0});
}

TEST(Matrix4x4, TrsInverseAndPoints) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
  // Scale comes first, then rotation, then translation: (0, 0, 1) grows to (0, 0, 2), the yaw
  // turns it to (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
  ExpectVec(m.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
  ExpectVec(m.inverse().MultiplyPoint3x4({3, 2, 3}), {0, 0, 1});
  // A vector takes the scale and the rotation but not the translation.
  ExpectVec(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
  Matrix4x4 p = Matrix4x4::Perspective(60, 1.5f, 0.1f, 100);
  // The projection looks along -Z, as OpenGL does, so a point on the near plane has z = -0.1 and
  // lands on -1 after the division by w.
  Vector3 ndc = p.MultiplyPoint({0, 0, -0.1f});
  EXPECT_NEAR(ndc.z, -1.0f, 1e-4);
}

TEST(ColorAndRect, Basics) {
  Color c = Color::Lerp(Color::black(), Color::white(), 0.5f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 1.0f);
  Rect r(0, 0, 10, 5);
  EXPECT_TRUE(r.Contains({0, 0}));
  // The lower edges belong to the rect and the upper ones do not, so rects side by side never both
  // contain a point on their shared edge.
  EXPECT_FALSE(r.Contains({10, 2}));
  EXPECT_EQ(r.center(), Vector2(5, 2.5f));
}
