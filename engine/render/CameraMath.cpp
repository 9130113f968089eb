#include "engine/render/CameraMath.h"

#include <cmath>

namespace engine::render::CameraMath {

Matrix4x4 WorldToCamera(Vector3 position, Quaternion rotation) {
  return Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::TRS(position, rotation, Vector3::one()).inverse();
}

Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  return Matrix4x4::Perspective(fovYDeg, aspect, zNear, zFar);
}

Matrix4x4 Orthographic(float size, float aspect, float zNear, float zFar) {
  return Matrix4x4::Ortho(-size * aspect, size * aspect, -size, size, zNear, zFar);
}

float Depth(const Matrix4x4& view, Vector3 world) { return -view.MultiplyPoint3x4(world).z; }

Vector3 WorldToViewport(const Matrix4x4& view, const Matrix4x4& proj, Vector3 world) {
  Vector4 clip = proj * (view * Vector4(world, 1.0f));
  float depth = Depth(view, world);
  // A point on the camera's own plane has no projection; report the centre.
  if (std::fabs(clip.w) < 1e-12f) return {0.5f, 0.5f, depth};
  return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, depth};
}

namespace {
void NearFar(const Matrix4x4& view, const Matrix4x4& proj, Vector2 vp, Vector3& nearP, Vector3& farP) {
  Matrix4x4 inv = (proj * view).inverse();
  float x = vp.x * 2.0f - 1.0f, y = vp.y * 2.0f - 1.0f;
  nearP = inv.MultiplyPoint({x, y, -1.0f});
  farP = inv.MultiplyPoint({x, y, 1.0f});
}
}  // namespace

Vector3 ViewportToWorld(const Matrix4x4& view, const Matrix4x4& proj, Vector3 viewport) {
  Vector3 n, f;
  NearFar(view, proj, {viewport.x, viewport.y}, n, f);
  // Depth is affine along a straight line, so the point at depth z lies on the
  // near-far segment at the matching fraction (for any projection matrix).
  float dn = Depth(view, n), df = Depth(view, f);
  if (std::fabs(df - dn) < 1e-12f) return n;
  return Vector3::LerpUnclamped(n, f, (viewport.z - dn) / (df - dn));
}

Ray ViewportPointToRay(const Matrix4x4& view, const Matrix4x4& proj, Vector2 viewport) {
  Vector3 n, f;
  NearFar(view, proj, viewport, n, f);
  return Ray(n, f - n);
}

}  // namespace engine::render::CameraMath
