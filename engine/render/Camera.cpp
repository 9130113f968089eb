/*
 * Converts points between world, viewport and screen space, and keeps the camera listed with the
 * world's RenderSystem while it is enabled. Screen conversions go through the viewport: pixelRect
 * scales rect by the size of the current target, and CameraMath does the world side with the view
 * and projection matrices. The matrices and sizes are worked out anew on each call, so they follow
 * changes to the transform, fields or target.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/CameraMath.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine::render {

Vector2 Camera::TargetSize() const {
  if (targetTexture) return {static_cast<float>(targetTexture->width()), static_cast<float>(targetTexture->height())};
  return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// On a 1920x1080 target, a rect of {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}, and aspect() is
// then about 0.89.
Rect Camera::pixelRect() const {
  Vector2 s = TargetSize();
  return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

void Camera::SetPixelRect(Rect px) {
  Vector2 s = TargetSize();
  // A target without area would mean dividing by zero, so rect keeps its old value.
  if (s.x <= 0 || s.y <= 0) return;
  rect = {px.x / s.x, px.y / s.y, px.width / s.x, px.height / s.y};
}

int Camera::pixelWidth() const { return Mathf::RoundToInt(pixelRect().width); }
int Camera::pixelHeight() const { return Mathf::RoundToInt(pixelRect().height); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return CameraMath::WorldToCamera(transform()->position(), transform()->rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
  // A set matrix wins outright: the field of view, clip planes and aspect have no effect until it
  // is reset.
  if (customProjection_) return *customProjection_;
  if (orthographic) return CameraMath::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane);
  return CameraMath::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  return CameraMath::WorldToViewport(worldToCameraMatrix(), projectionMatrix(), world);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return CameraMath::ViewportToWorld(worldToCameraMatrix(), projectionMatrix(), viewport);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// Inverse of ViewportToScreenPoint: with r.x and r.width both 960, screen x 1440 gives 0.5. A side
// of zero length gives 0 instead of a division by zero, and z passes through unchanged as the
// depth.
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixelRect();
  return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
  return CameraMath::ViewportPointToRay(worldToCameraMatrix(), projectionMatrix(), {v.x, v.y});
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::OnEnable() { World::Current().GetSubsystem<RenderSystem>().AddCamera(this); }

void Camera::OnDisable() {
  // Finding no RenderSystem is fine here, since there is then no list to leave.
  if (auto* rs = World::Current().FindSubsystem<RenderSystem>()) rs->RemoveCamera(this);
}

std::vector<Camera*> Camera::allCameras() {
  auto* rs = World::Current().FindSubsystem<RenderSystem>();
  return rs ? rs->cameras() : std::vector<Camera*>{};
}

Camera* Camera::main() {
  // allCameras returns a new vector, so each call copies the list and searches it; keep the result
  // when it is needed often.
  for (Camera* c : allCameras())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

// The strings are the keys used in scene files, so renaming one breaks existing scenes.
// customProjection_ is not declared, so an override is not among these fields.
void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("cullingMask", &Camera::cullingMask)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("depth", &Camera::depth)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("rect", &Camera::rect)
      .Field("targetTexture", &Camera::targetTexture);
}

}  // namespace engine::render
