/*
 * A four-float colour value with arithmetic that treats alpha like the other channels and clamps
 * nothing, so sums and scaled colours can leave [0, 1].
 */
#pragma once
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

/// Linear RGBA colour, components nominally in [0, 1].
struct Color {
  // A default colour is fully transparent, equal to clear(), whereas the constructor from three
  // numbers gives alpha 1.
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  /// (1, 235/255, 4/255): the 8-bit yellow the authored colours were picked in, not a rounding of it.
  static constexpr Color yellow() { return {1, 0.9215686f, 0.0156863f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  // Alpha is scaled too: white() * 0.5f is half transparent, not gray().
  friend constexpr Color operator*(Color x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  // Exact comparison without tolerance, so computed colours that differ by rounding are unequal.
  friend constexpr bool operator==(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
  static Color Lerp(Color x, Color y, float t) {
    t = Mathf::Clamp01(t);
    return x + (y - x) * t;
  }
  // Extrapolates outside [0, 1]: black to white at 1.5 gives 1.5 in r, g and b with alpha still 1,
  // where Lerp stops at white.
  static Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
};

}  // namespace engine
