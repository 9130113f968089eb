// Cameras: screen-point rays and world-to-screen conversions that undo each
// other, the left-handed conventions, pixel rectangles and targets, and the
// camera list.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace engine::render;
using namespace engine::test;

namespace {

// Checks the arithmetic and bookkeeping of cameras: points taken to the screen and back, pixel
// rectangles worked out from viewport rect and target size, the projection built from fields or
// set by hand, the choice of the main camera, and loading from scene text. Make() builds the
// cameras, except in the loading test, which finds its camera through Camera::main(). Tests write
// public fields and read results at once, so pixelRect() and projectionMatrix() must follow the
// fields without a frame in between. Screen points are in pixels and viewport points run from 0 to
// 1; both carry the distance in front as z.
class Cameras : public RenderWorld {
 protected:
  Camera* Make(const std::string& name, Vector3 pos = {}, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPositionAndRotation(pos, Quaternion::Euler(euler));
    return go->AddComponent<Camera>();
  }
};

// Takes away the part of d that runs along the ray, which leaves the perpendicular offset. This
// needs a direction of unit length, and it measures to the endless line, so a point behind the
// origin can also give 0.
float DistanceToRay(const Ray& r, Vector3 p) {
  Vector3 d = p - r.origin;
  return (d - r.direction * Vector3::Dot(d, r.direction)).magnitude();
}

struct PoseCase {
  const char* what;
  Vector3 position, euler;
  bool orthographic;
  Rect rect;
  // Draws into a 512 x 256 texture instead of the screen, so pixel positions count from that size.
  bool toTexture;
};

TEST_F(Cameras, ScreenPointRaysAndWorldToScreenConversionsUndoEachOther) {
  const PoseCase poses[] = {
      {"at the origin", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}, false},
      {"moved and turned", {3, 1.6f, -2}, {20, 135, 10}, false, {0, 0, 1, 1}, false},
      {"left half of the screen", {-1, 2, 5}, {-10, 270, 0}, false, {0, 0, 0.5f, 1}, false},
      {"into a render texture", {0, 5, 0}, {90, 0, 0}, false, {0.25f, 0.25f, 0.5f, 0.5f}, true},
      {"orthographic", {1, 1, 1}, {30, 60, 0}, true, {0, 0, 1, 1}, false},
  };
  // Offsets in the camera's own space; z is the depth expected back. The point at 0.5, 0.5, 0.5
  // lies outside the default 60 degree view, whose half height there is about 0.29, so the
  // conversions must also hold off screen.
  const Vector3 local[] = {{0, 0, 10}, {2, -1, 4}, {-3, 2, 50}, {0.5f, 0.5f, 0.5f}, {-20, -10, 300}};
  for (const auto& pose : poses) {
    SCOPED_TRACE(pose.what);
    Camera* cam = Make(pose.what, pose.position, pose.euler);
    cam->orthographic = pose.orthographic;
    cam->rect = pose.rect;
    if (pose.toTexture) cam->targetTexture = std::make_shared<RenderTexture>(512, 256);
    for (const Vector3& l : local) {
      Vector3 p = cam->transform()->TransformPoint(l);  // a point l.z in front of the camera
      Vector3 s = cam->WorldToScreenPoint(p);
      EXPECT_NEAR(s.z, l.z, 1e-3f * l.z) << "screen z is the distance in front";
      Vector3 back = cam->ScreenToWorldPoint(s);
      // The allowed error grows with depth, as rounding does: about 0.002 at 10 units and 0.06 at
      // 300.
      EXPECT_NEAR(Vector3::Distance(back, p), 0.0f, 2e-4f * (1 + l.z));
      Ray ray = cam->ScreenPointToRay(s);
      EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
      EXPECT_NEAR(DistanceToRay(ray, p), 0.0f, 2e-4f * (1 + l.z));
      // DistanceToRay cannot tell ahead from behind, so the sign is checked here.
      EXPECT_GT(Vector3::Dot(p - ray.origin, ray.direction), 0.0f) << "the point lies ahead along the ray";
      EXPECT_NEAR(cam->WorldToScreenPoint(ray.origin).z, cam->nearClipPlane, 1e-3f) << "rays start on the near plane";
    }
  }
}

TEST_F(Cameras, ScreenAxesFollowTheCamerasRightAndUp) {
  Camera* cam = Make("Eye");
  const float cx = Screen::width() * 0.5f, cy = Screen::height() * 0.5f;
  Vector3 centre = cam->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(centre.x, cx, 1e-3f);
  EXPECT_NEAR(centre.y, cy, 1e-3f);
  EXPECT_GT(cam->WorldToScreenPoint({1, 0, 10}).x, cx) << "+X (right) is to the right on screen";
  EXPECT_GT(cam->WorldToScreenPoint({0, 1, 10}).y, cy) << "+Y (up) is up on screen";
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0.0f) << "behind the camera";
  Ray r = cam->ScreenPointToRay({cx, cy, 0});
  EXPECT_TRUE(Vector3::Approximately(r.direction, Vector3::forward(), 1e-5f));
  EXPECT_GT(cam->ScreenPointToRay({static_cast<float>(Screen::width()), cy, 0}).direction.x, 0.0f);
  // Half the vertical field of view up from the centre is the top edge.
  float up = std::tan(30.0f * Mathf::Deg2Rad) * 10.0f;
  // The default field of view is 60 degrees, so 10 units ahead the half height is 10 * tan(30°),
  // about 5.77, and that point has viewport y 1.
  EXPECT_NEAR(cam->WorldToViewportPoint({0, up, 10}).y, 1.0f, 1e-4f);
}

TEST_F(Cameras, PixelRectComesFromTheViewportRectAndTheTarget) {
  Screen::SetResolution(1000, 500);
  Camera* cam = Make("Eye");
  cam->rect = {0.5f, 0, 0.5f, 1};
  // The right half of 1000 x 500 starts at x 500 and is 500 x 500, so the aspect is 1 rather than
  // the screen's 2.
  EXPECT_EQ(cam->pixelRect(), Rect(500, 0, 500, 500));
  EXPECT_EQ(cam->pixelWidth(), 500);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
  Vector3 s = cam->ViewportToScreenPoint({0.5f, 0.5f, 3});
  // The middle of that half is 500 + 0.5 * 500 = 750 across and 250 up; z passes through
  // unchanged.
  EXPECT_EQ(s, Vector3(750, 250, 3));
  EXPECT_EQ(cam->ScreenToViewportPoint(s), Vector3(0.5f, 0.5f, 3));
  cam->SetPixelRect({0, 100, 250, 250});
  // Setting pixels divides by the screen size: 100 / 500 = 0.2, 250 / 1000 = 0.25 and 250 / 500 =
  // 0.5.
  EXPECT_EQ(cam->rect, Rect(0, 0.2f, 0.25f, 0.5f));
  cam->targetTexture = std::make_shared<RenderTexture>(256, 128);
  // The call above changed rect, so it goes back to the full area before the texture's size is
  // checked.
  cam->rect = {0, 0, 1, 1};
  EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 256, 128));
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST_F(Cameras, ProjectionMatrixIsMadeFromTheFieldsUnlessSet) {
  Camera* cam = Make("Eye");
  cam->fieldOfView = 90;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 100;
  EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Perspective(90, cam->aspect(), 0.1f, 100));
  Matrix4x4 custom = Matrix4x4::Perspective(30, 1, 1, 10);
  // From here until the reset, the set matrix wins over fieldOfView and the clip planes.
  cam->SetProjectionMatrix(custom);
  EXPECT_EQ(cam->projectionMatrix(), custom);
  // Conversions use the set matrix.
  Vector3 p{0.3f, -0.2f, 5};
  EXPECT_NEAR(Vector3::Distance(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p), 0, 1e-4f);
  // The set matrix has a 30 degree view, so the top edge 5 units ahead is at 5 * tan(15°), about
  // 1.34. With the field's 90 degrees the same point would have viewport y 0.63.
  EXPECT_NEAR(cam->WorldToViewportPoint({0, std::tan(15.0f * Mathf::Deg2Rad) * 5, 5}).y, 1.0f, 1e-4f);
  cam->ResetProjectionMatrix();
  EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Perspective(90, cam->aspect(), 0.1f, 100));
  // The view matrix flips Z: a point ahead has negative camera-space z.
  EXPECT_LT(cam->worldToCameraMatrix().MultiplyPoint3x4({0, 0, 5}).z, 0.0f);
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Camera* a = Make("A");
  Camera* b = Make("B");
  b->depth = -1;
  // Cameras exist and are enabled, but without the tag none of them counts as main.
  EXPECT_EQ(Camera::main(), nullptr);
  b->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), b);
  b->SetEnabled(false);
  // With b disabled there is no fallback to a, which is enabled but has no tag.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{a});
  b->SetEnabled(true);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  b->gameObject()->SetActive(true);
  auto& rs = World::Current().GetSubsystem<RenderSystem>();
  // Lower depth comes first: b has -1, so it precedes a although it was created later.
  EXPECT_EQ(rs.CamerasByDepth(), (std::vector<Camera*>{b, a}));
  Frames(3);
  auto* null = dynamic_cast<NullRenderBackend*>(&rs.backend());
  // The cast gives null for another kind of back end, so the test must stop before frames() is
  // read.
  ASSERT_TRUE(null);
  EXPECT_EQ(null->frames(), 3) << "the null back end is asked once a frame, in the Render phase";
}

TEST_F(Cameras, CamerasLoadFromSceneFiles) {
  ASSERT_TRUE(LoadText("cam.json", R"({"objects": [{"id": 1, "name": "Eye", "tag": "MainCamera", "components": [
      {"type": "Camera", "fields": {"clearFlags": "SolidColor", "backgroundColor": [0, 0, 0], "cullingMask": 5,
       "depth": 2, "fieldOfView": 75, "nearClipPlane": 0.05, "farClipPlane": 500, "rect": [0, 0, 0.5, 1],
       "targetTexture": {"renderTexture": "textures/target.json"}}}]}]})"));
  // The tag in the scene text is what lets the test find this camera.
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->backgroundColor, Color::black());
  EXPECT_EQ(cam->cullingMask, 5);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 75);
  ASSERT_TRUE(cam->targetTexture);
  EXPECT_EQ(cam->targetTexture->width(), 256);
  EXPECT_EQ(cam->targetTexture->depth(), 16);
  // The rect takes half of the 256 pixel wide texture, so 128, and its full height of 128.
  EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 128, 128));

  EXPECT_FALSE(LoadText("cam_bad.json", R"({"objects": [{"id": 4, "name": "E", "components": [
      {"type": "Camera", "fields": {"clearFlags": "Sky"}}]}]})"));
  // The message has to lead to the spot in the file: object id and name, component, field, the
  // refused value and the names that are accepted.
  EXPECT_EQ(log->Count(LogLevel::Error,
                       "object 4 \"E\": component Camera: field clearFlags: unknown value \"Sky\" (expected one of "
                       "\"Skybox\", \"SolidColor\", \"Depth\", \"Nothing\")"),
            1);
  // Numbers are refused even where they match a value: files name the value.
  EXPECT_FALSE(LoadText("cam_num.json", R"({"objects": [{"id": 5, "name": "F", "components": [
      {"type": "Camera", "fields": {"clearFlags": 3}}]}]})"));
  EXPECT_EQ(log->Count(LogLevel::Error, "object 5 \"F\": component Camera: field clearFlags: expected a name"), 1);
}

}  // namespace
