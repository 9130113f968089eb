#pragma once
// A ray: an origin and a unit direction (what a camera casts through a screen point).
#include "engine/math/Vector3.h"

namespace engine::render {

struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Ray() = default;
  /// The direction is normalised (a zero direction stays zero).
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine::render
