// The desktop debug tools: the marker kept 5 m right of a camera (the parent's
// rotation and scale left out), the heading follower, the cursor hider and the
// mouse-look, which turns by this frame's mouse motion x 5 and not by its
// difference to the first frame's reading (that would be a constant turn).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/core/debug/ControllerPositionManualAdjustment.h"
#include "game/core/debug/FPSCamera.h"
#include "game/core/debug/HideCursor.h"
#include "game/core/debug/ViewRotation.h"
#include "tests/game/core/debug/DebugToolFixture.h"

namespace game::test {
namespace {

using engine::CursorLockMode;
using engine::Quaternion;
using engine::Vector3;

// Compares by component with room for float rounding; the positions here are a few metres in size.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A quaternion and its negative describe the same turn, hence the absolute value of the dot
// product, which is 1 for equal unit quaternions. The dot is the cosine of half the angle between
// them, so 1e-5 lets through about half a degree; do not rely on it for finer differences.
void ExpectSameRotation(Quaternion a, Quaternion b) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  EXPECT_NEAR(std::abs(dot), 1.0f, 1e-5f)
      << "euler " << a.eulerAngles().x << " " << a.eulerAngles().y << " " << a.eulerAngles().z;
}

class DesktopToolsTest : public DebugToolFixture {
 protected:
  // Returns the live state by reference: what a test writes here is what the tools read in the
  // next frame, so set input before calling Frames.
  engine::InputState& input() { return engine::InputSystem::Current().state(); }
};

// ---------------------------------------------------------------- ControllerPositionManualAdjustment

TEST_F(DesktopToolsTest, MarkerStandsFiveRightOfTheCameraWithoutTheParentsTurnOrScale) {
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  rig->transform()->SetPosition({1, 2, 3});
  rig->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  rig->transform()->SetLocalScale({2, 2, 2});
  engine::GameObject* cam = engine::GameObject::Create("Head", rig->transform());
  cam->transform()->SetLocalPosition({0.5f, 1.6f, -1});
  auto* marker = engine::GameObject::Create("Marker")->AddComponent<ControllerPositionManualAdjustment>();
  marker->CurrentCamera = cam->transform();
  Frames(1);
  // Parent position plus the camera's local position plus 5 on the world x axis gives (6.5, 3.6,
  // 2). The camera's real world position is (-1, 5.2, 2) after the rig's turn and scale, so a
  // marker built on that would stand at (4, 5.2, 2) and fail.
  ExpectNear(marker->transform()->position(), {1 + 0.5f + 5, 2 + 1.6f, 3 - 1});
  // It follows the parent's moves.
  rig->transform()->SetPosition({-4, 0, 0});
  Frames(1);
  ExpectNear(marker->transform()->position(), {-4 + 0.5f + 5, 1.6f, -1});
}

// Without a parent the local position is the world position and there is no offset to add: (0,
// 1.7, 2) becomes (5, 1.7, 2).
TEST_F(DesktopToolsTest, MarkerOfACameraWithoutParentCountsFromTheOrigin) {
  engine::GameObject* cam = engine::GameObject::Create("Head");
  cam->transform()->SetPosition({0, 1.7f, 2});
  auto* marker = engine::GameObject::Create("Marker")->AddComponent<ControllerPositionManualAdjustment>();
  marker->CurrentCamera = cam->transform();
  Frames(1);
  ExpectNear(marker->transform()->position(), {5, 1.7f, 2});
}

TEST_F(DesktopToolsTest, MarkerWithoutCameraStaysAndWarnsOnce) {
  auto* marker = engine::GameObject::Create("Marker")->AddComponent<ControllerPositionManualAdjustment>();
  // Away from the origin, so a marker that falls back to zero or to (5, 0, 0) is told apart from
  // one that stays.
  marker->transform()->SetPosition({7, 7, 7});
  Frames(3);
  ExpectNear(marker->transform()->position(), {7, 7, 7});
  EXPECT_EQ(Warnings("ControllerPositionManualAdjustment on \"Marker\": no CurrentCamera"), 1);
}

// ---------------------------------------------------------------- ViewRotation

TEST_F(DesktopToolsTest, HeadingFollowerTakesOnlyTheTargetsYaw) {
  engine::GameObject* cam = engine::GameObject::Create("Head");
  auto* follower = engine::GameObject::Create("Heading")->AddComponent<ViewRotation>();
  follower->targetCam = cam;
  // Its own pitch of 10 and roll of 5 must survive every case. The same follower is used
  // throughout, so an error that builds up from frame to frame would show as well.
  follower->transform()->SetRotation(Quaternion::Euler(10, 0, 5));
  struct Case {
    Vector3 target;
    float yaw;
  };
  // The yaw is copied and not added: after 90 and 200 the last target, which only rolls, brings
  // the follower back to 0.
  for (const Case& c : std::vector<Case>{{{30, 90, 0}, 90}, {{-20, 200, 15}, 200}, {{0, 0, 40}, 0}}) {
    cam->transform()->SetRotation(Quaternion::Euler(c.target));
    Frames(1);
    ExpectSameRotation(follower->transform()->rotation(), Quaternion::Euler(10, c.yaw, 5));
  }
}

TEST_F(DesktopToolsTest, HeadingFollowerWithoutTargetStaysAndWarnsOnce) {
  auto* follower = engine::GameObject::Create("Heading")->AddComponent<ViewRotation>();
  follower->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  Frames(3);
  ExpectSameRotation(follower->transform()->rotation(), Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(Warnings("ViewRotation on \"Heading\": no targetCam"), 1);
}

// ---------------------------------------------------------------- HideCursor

TEST_F(DesktopToolsTest, CursorHiderHidesAndLocksBeforeItsFirstFrame) {
  // Checks the starting state first; with a cursor already hidden or locked, the checks after the
  // frame would prove nothing.
  ASSERT_TRUE(engine::Cursor::visible());
  ASSERT_EQ(engine::Cursor::lockState(), CursorLockMode::None);
  engine::GameObject::Create("Desktop")->AddComponent<HideCursor>();
  Frames(1);
  EXPECT_FALSE(engine::Cursor::visible());
  EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::Locked);
}

// ---------------------------------------------------------------- FPSCamera

class MouseLookTest : public DesktopToolsTest {
 protected:
  // The tagged camera exists before any test adds FPSCamera. Each test adds that component itself,
  // so it can queue input ahead of the first frame.
  void SetUp() override {
    DesktopToolsTest::SetUp();
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->SetTag("MainCamera");
    cam = go->AddComponent<engine::render::Camera>()->transform();
  }
  /// One frame with this mouse motion (axis units) and, optionally, the left Alt key tapped.
  void Frame(float dx, float dy, bool altTap = false) {
    input().AddMouseMotion(dx, dy);
    if (altTap) {
      // Press and release both land before the same frame, and that one frame must still see the
      // release.
      input().SetKey(engine::KeyCode::LeftAlt, true);
      input().SetKey(engine::KeyCode::LeftAlt, false);
    }
    Frames(1);
  }
  engine::Transform* cam = nullptr;
};

TEST_F(MouseLookTest, TurnsByThisFramesMotionTimesFive) {
  // The first frame's reading (1, 0) is not subtracted later: frames without motion do not turn.
  input().AddMouseMotion(1, 0);
  engine::GameObject::Create("Desktop")->AddComponent<FPSCamera>();
  Frames(1);
  EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::Locked);
  ExpectSameRotation(cam->rotation(), Quaternion::Euler(0, 5, 0));
  // Were the first reading subtracted, each still frame would turn by (0 - 1) x 5 degrees, and ten
  // of them would leave the yaw at -45 instead of 5.
  for (int i = 0; i < 10; ++i) Frame(0, 0);
  ExpectSameRotation(cam->rotation(), Quaternion::Euler(0, 5, 0));
  // Yaw about the world up, then pitch about the camera's own x: (2, 1) is 10 degrees right, 5 up.
  Frame(2, 1);
  // Yaw adds up to 5 + 10 = 15. Upward motion lowers the x angle, so a motion of 1 gives a pitch
  // of -5.
  ExpectSameRotation(cam->rotation(), Quaternion::Euler(-5, 15, 0));
  Frame(-3, 0);
  // Yaw goes from 15 back to 0 with the pitch still exactly -5. Turning about the camera's own
  // tilted up axis would mix in roll.
  ExpectSameRotation(cam->rotation(), Quaternion::Euler(-5, 0, 0));
  EXPECT_EQ(FPSCamera::TurnFor({0.5f, -0.2f}).x, 2.5f);
  // TurnFor scales without changing sign: -0.2 becomes -1. The flip that makes upward motion a
  // negative pitch therefore happens where the turn is applied.
  EXPECT_EQ(FPSCamera::TurnFor({0.5f, -0.2f}).y, -1.0f);
}

TEST_F(MouseLookTest, AltReleaseTogglesTheLockAndAFreeCursorDoesNotTurn) {
  engine::GameObject::Create("Desktop")->AddComponent<FPSCamera>();
  Frames(1);
  Frame(0, 0, true);
  EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::None);
  // Motion with a free cursor must be dropped, not saved up. These frames amount to 60 degrees of
  // yaw, yet after relocking a motion of 1 turns by just 5.
  for (int i = 0; i < 3; ++i) Frame(4, 2);
  ExpectSameRotation(cam->rotation(), Quaternion::identity());
  Frame(0, 0, true);
  EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::Locked);
  Frame(1, 0);
  ExpectSameRotation(cam->rotation(), Quaternion::Euler(0, 5, 0));
  // Holding Alt is no release.
  input().SetKey(engine::KeyCode::LeftAlt, true);
  // Several frames with the key down, so a toggle on the press or on the held state would show
  // before the release.
  Frames(3);
  EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::Locked);
  input().SetKey(engine::KeyCode::LeftAlt, false);
  Frames(1);
  EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::None);
}

// Built on DesktopToolsTest because MouseLookTest's SetUp creates a main camera. The lock taken at
// the start must still be released by Alt, so a missing camera may skip the turning but not the
// key handling.
TEST_F(DesktopToolsTest, MouseLookWithoutMainCameraWarnsOnceAndStillTogglesTheLock) {
  engine::GameObject::Create("Desktop")->AddComponent<FPSCamera>();
  Frames(3);
  EXPECT_EQ(Warnings("FPSCamera on \"Desktop\": no main camera"), 1);
  input().SetKey(engine::KeyCode::LeftAlt, true);
  input().SetKey(engine::KeyCode::LeftAlt, false);
  Frames(1);
  EXPECT_EQ(engine::Cursor::lockState(), CursorLockMode::None);
}

}  // namespace
}  // namespace game::test
