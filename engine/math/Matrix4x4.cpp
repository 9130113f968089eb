/*
 * Hands matrix building, inversion and multiplication to glm, converting at the edges with ToGlm
 * and FromGlm. Both sides store columns first, so the 16 floats are copied without reordering.
 * Zeroing and equality work on the raw bytes of m instead.
 */
#include "engine/math/Matrix4x4.h"

#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

namespace engine {
namespace {
glm::mat4 ToGlm(const Matrix4x4& a) { return glm::make_mat4(a.m); }
Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 r;
  std::memcpy(r.m, glm::value_ptr(g), sizeof(r.m));
  return r;
}
}  // namespace

Matrix4x4 Matrix4x4::zero() {
  Matrix4x4 r;
  std::memset(r.m, 0, sizeof(r.m));
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  // The rightmost factor meets the column vector first, so scale acts before rotation and
  // translation comes last. With t (1, 0, 0), s (2, 2, 2) and no rotation, point (1, 0, 0) becomes
  // (3, 0, 0).
  glm::mat4 g = glm::translate(glm::mat4(1.0f), {t.x, t.y, t.z}) * glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) *
                glm::scale(glm::mat4(1.0f), {s.x, s.y, s.z});
  return FromGlm(g);
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  return FromGlm(glm::perspective(fovYDeg * Mathf::Deg2Rad, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  return FromGlm(glm::ortho(left, right, bottom, top, zNear, zFar));
}

Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }
Matrix4x4 Matrix4x4::transpose() const { return FromGlm(glm::transpose(ToGlm(*this))); }

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  glm::vec4 r = ToGlm(*this) * glm::vec4(p.x, p.y, p.z, 1.0f);
  // A w of 0 has no finite point, so x, y and z are then returned undivided.
  float w = r.w != 0.0f ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  glm::vec4 r = ToGlm(*this) * glm::vec4(p.x, p.y, p.z, 1.0f);
  return {r.x, r.y, r.z};
}
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  // The w of 0 cancels the translation column, so directions turn and scale but do not move.
  glm::vec4 r = ToGlm(*this) * glm::vec4(v.x, v.y, v.z, 0.0f);
  return {r.x, r.y, r.z};
}
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return FromGlm(ToGlm(a) * ToGlm(b)); }
Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  glm::vec4 r = ToGlm(a) * glm::vec4(v.x, v.y, v.z, v.w);
  return {r.x, r.y, r.z, r.w};
}
// Bitwise comparison: 0.0 and -0.0 count as different.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(a.m, b.m, sizeof(a.m)) == 0; }

}  // namespace engine
