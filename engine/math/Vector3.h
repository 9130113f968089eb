/*
 * Three-component arithmetic and the geometric helpers built on it, such as projection, reflection
 * and angles. Everything is inline and works on copies, apart from Normalize, the compound
 * assignments and the writable index operator, which change the vector in place. Dot, Cross and
 * the two length functions are the base for the rest. Quaternion.cpp depends on normalized
 * returning an exact zero for very short vectors, because it compares the result with zero().
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

/// Plain 3-vector of floats. Left-handed space: +X right, +Y up, +Z forward.
struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  // Index 0 is x, 1 is y, and any other value falls through to z without a range check.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  /// Zero for vectors shorter than 1e-5.
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  void Normalize() { *this = normalized(); }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) {
    x += b.x;
    y += b.y;
    z += b.z;
    return *this;
  }
  Vector3& operator-=(Vector3 b) {
    x -= b.x;
    y -= b.y;
    z -= b.z;
    return *this;
  }
  Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  /// Exact component equality; use Approximately for tolerant tests.
  friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Up cross forward gives right, the order LookRotation relies on; parallel or zero inputs give
  // zero.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // t is free here: between 0 and 10 on one axis, 1.5 gives 15.
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    // Returning target itself lands exactly, with no overshoot. The zero test matters for a
    // negative maxDelta, where the first test fails and d / m would be 0 / 0.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    float s = onNormal.sqrMagnitude();
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) onto (2, 0, 0) is 6
    // / 4 of it, (3, 0, 0).
    return s < Mathf::Epsilon ? Vector3{} : onNormal * (Dot(v, onNormal) / s);
  }
  // Keeps what is left after removing the part along the normal: (3, 4, 0) against (2, 0, 0)
  // leaves (0, 4, 0). A near-zero normal returns v unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  // normal must be unit length, as nothing here divides by it: (1, -1, 0) reflected off up gives
  // (1, 1, 0).
  static Vector3 Reflect(Vector3 dir, Vector3 normal) { return dir - 2.0f * Dot(dir, normal) * normal; }
  // When one operand is NaN, std::fmin returns the other.
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float m = v.magnitude();
    // The division runs only when m exceeds maxLength, so with a limit of 0 or more m is never 0
    // there.
    return m > maxLength ? v / m * maxLength : v;
  }
  /// Unsigned angle in degrees between two directions (0 if either is zero).
  static float Angle(Vector3 a, Vector3 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  /// Angle from a to b seen around axis, negative when clockwise about it.
  static float SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
    float ang = Angle(a, b);
    // axis decides only the sign; the size is the full angle between a and b. Forward to right
    // about up is +90, right to forward is -90, and exactly opposite vectors give +180.
    return Dot(axis, Cross(a, b)) < 0.0f ? -ang : ang;
  }
  static bool Approximately(Vector3 a, Vector3 b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
  }
};

}  // namespace engine
