#pragma once
#include "engine/math/Vector3.h"

namespace engine {

/// Unit quaternion rotation (x, y, z, w). Euler angles are degrees applied
/// Z first, then X, then Y; angles read back lie in [0, 360).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  /// Rotation of angle degrees about axis; the identity for a zero axis.
  static Quaternion AngleAxis(float angleDeg, Vector3 axis);
  /// Z, then X, then Y rotation in degrees.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  /// Rotation whose +Z is forward and whose +Y leans toward up; the identity for a zero forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);  // normalised lerp, t clamped
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  static Quaternion Inverse(Quaternion q);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  /// Angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);

  /// Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  /// Angle in degrees and unit axis of this rotation.
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;

  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion q, Vector3 v);
  friend constexpr bool operator==(Quaternion a, Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  /// Same rotation within eps degrees (q and -q are the same rotation).
  static bool Approximately(Quaternion a, Quaternion b, float epsDeg = 0.01f) { return Angle(a, b) <= epsDeg; }
};

}  // namespace engine
