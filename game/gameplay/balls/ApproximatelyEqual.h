#pragma once
// The closeness test of the speed indicators: the difference is below one
// millionth of the larger magnitude, or below 8 times the smallest positive
// (denormal) float when both are near zero. The engine's Mathf::Approximately
// uses the float epsilon as its floor, which would end the flash's fade-out
// while its alpha is still near 1e-6 rather than at zero.
#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

inline bool ApproximatelyEqual(float a, float b) {
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace game
