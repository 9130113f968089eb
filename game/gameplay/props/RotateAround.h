#pragma once
// Orbits the world origin about the world vertical, at 5 x speed degrees per second.
#include "engine/core/Component.h"

namespace game {

class RotateAround : public engine::Component {
 public:
  /// Orbit speed factor: 1 gives 5 degrees per second.
  float speed = 1.0f;

  /// Each frame: turns position and rotation about the vertical through the origin.
  void OnUpdate() override;

  static void Reflect(engine::TypeBuilder<RotateAround>& t);
};

}  // namespace game
