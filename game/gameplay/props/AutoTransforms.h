#pragma once
// A constant spin and drift in the object's own space.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

class AutoTransforms : public engine::Component {
 public:
  /// Degrees per second about the object's own x, y and z axes.
  engine::Vector3 rotationVelocity;
  /// Units per second along the object's own axes (after this frame's turn).
  engine::Vector3 translationVelocity;

  /// Each frame: turns, then moves, both scaled by the frame time.
  void OnUpdate() override;

  static void Reflect(engine::TypeBuilder<AutoTransforms>& t);
};

}  // namespace game
