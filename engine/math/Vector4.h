/*
 * Four-component arithmetic in the manner of Vector3, in which the operators, the length and the
 * dot product treat w as an ordinary component.
 */
#pragma once
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

/// Plain 4-vector of floats (homogeneous points, shader parameters).
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // Drops w without dividing by it, so a homogeneous point whose w is not 1 needs its divide
  // first.
  constexpr Vector3 xyz() const { return {x, y, z}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z + w * w); }
  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr bool operator==(Vector4 a, Vector4 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  }
  static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // t is clamped, so -1 gives a.
  static Vector4 Lerp(Vector4 a, Vector4 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
};

}  // namespace engine
