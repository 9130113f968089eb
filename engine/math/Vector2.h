/*
 * Two-component arithmetic on plain values, all inline and without allocation. The operators work
 * component by component, and the length and angle functions build on Dot, magnitude and
 * sqrMagnitude. Mathf supplies the clamping and the conversion to degrees.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

/// Plain 2-vector of floats (screen points, touchpad axes, texture coordinates).
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }

  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqrMagnitude() const { return x * x + y * y; }
  /// Zero for vectors shorter than 1e-5.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 b) {
    x += b.x;
    y += b.y;
    return *this;
  }
  Vector2& operator-=(Vector2 b) {
    x -= b.x;
    y -= b.y;
    return *this;
  }
  Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  /// Exact component equality; use Approximately for tolerant tests.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  // t is clamped, so 1.5 ends at b instead of running past it.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  /// Unsigned angle in degrees between two directions.
  static float Angle(Vector2 a, Vector2 b) {
    // One root of the product replaces two lengths: (1, 0) and (0, 2) give d = 2, a cosine of 0
    // and so 90 degrees.
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // Avoids dividing by zero; two vectors of length 1e-5 still get an angle, since d is then
    // 1e-10.
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // Compares each axis on its own, limit included, not the distance between the points.
  static bool Approximately(Vector2 a, Vector2 b, float eps = 1e-5f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
  }
};

}  // namespace engine
