#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

/// The one global pseudo-random source. Integer ranges exclude the top,
/// float ranges include both ends. Tests and headless runs seed it.
class Random {
 public:
  static void Seed(uint32_t seed);
  /// [minInclusive, maxExclusive); returns min when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  /// [min, max], both ends included.
  static float Range(float min, float max);
  /// Uniform in [0, 1].
  static float Value();
  /// Uniform inside the unit ball.
  static Vector3 InsideUnitSphere();
  static Vector3 OnUnitSphere();
};

}  // namespace engine
