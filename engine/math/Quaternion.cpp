/*
 * Builds rotations from angles, axes and directions, blends them, and reads them back as Euler
 * angles or as an angle and axis. Values pass through ToGlm and FromGlm where glm does the maths
 * (matrix conversion, shortest arc, slerp, inverse, rotating a vector); the other formulas are
 * written out here. Euler and eulerAngles are a pair and must keep the same Y * X * Z product.
 * Directions or axes too short to normalise give the identity.
 */
#include "engine/math/Quaternion.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {
namespace {
// glm's constructor takes w first, while Quaternion holds it last.
glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative such as -1e-8 rounds to exactly 360 once 360 is added; this turns it into 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
  Vector3 n = axis.normalized();
  if (n == Vector3::zero()) return identity();
  // A quaternion holds half the angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
  float half = angleDeg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f == Vector3::zero()) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r == Vector3::zero()) {
    // Up parallel to forward: any right-angled basis will do; keep it stable.
    return FromToRotation(Vector3::forward(), f);
  }
  // f and r are unit length and perpendicular, so u needs no normalising.
  Vector3 u = Vector3::Cross(f, r);
  glm::mat3 basis(ToGlm(r), ToGlm(u), ToGlm(f));
  return FromGlm(glm::normalize(glm::quat_cast(basis)));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a == Vector3::zero() || b == Vector3::zero()) return identity();
  return FromGlm(glm::rotation(ToGlm(a), ToGlm(b)));
}

// glm::slerp takes the shorter arc; a t outside 0 to 1 extrapolates along it.
Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  return FromGlm(glm::normalize(glm::slerp(ToGlm(a), ToGlm(b), t)));
}
Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // With a negative dot the blend would go the long way round; the negated b is the same rotation
  // on the near side.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  return r.normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) { return FromGlm(glm::inverse(ToGlm(q))); }

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // The cut-off reads angles under about 0.16 degrees as 0, so RotateTowards then lands on its
  // target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  // Rotation matrix entries of Ry * Rx * Rz.
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // row 1, col 2
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about 0.26 degrees of vertical, cos(x) is near 0 and both atan2 pairs below would be
  // mostly rounding noise.
  if (std::fabs(sx) < 0.99999f) {
    ex = std::asin(sx);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: fold the roll into the yaw.
    ex = sx > 0 ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    // At x = 90 only yaw minus roll can be recovered: Euler(90, 30, 10) reads back as (90, 20, 0).
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
  Quaternion q = normalized();
  // Keeps the angle within 0 to 180: 270 about up comes back as 90 about down.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  angleDeg = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}

Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
  glm::vec3 r = ToGlm(q) * ToGlm(v);
  return {r.x, r.y, r.z};
}

}  // namespace engine
