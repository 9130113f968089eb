#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Gen() {
  static std::mt19937 g(12345u);
  return g;
}
// Our own mappings rather than std distributions, whose output differs between
// standard libraries: a seed gives the same game on g++ and clang.
uint32_t Next() { return Gen()(); }
float Unit() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }
}  // namespace

void Random::Seed(uint32_t seed) { Gen().seed(seed); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
float Random::Value() { return Unit(); }

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  for (;;) {
    Vector3 p = InsideUnitSphere();
    float m = p.magnitude();
    if (m > 1e-3f) return p / m;
  }
}

}  // namespace engine
