#pragma once
// Spins a flat sprite about its own forward axis, so it turns in its own plane.
#include "engine/core/Component.h"

namespace game {

class SpriteRotator : public engine::Component {
 public:
  /// Degrees per second about the object's own z axis.
  float _rotationSpeed = 0.0f;

  /// Each frame: turns by _rotationSpeed x frame time.
  void OnUpdate() override;

  static void Reflect(engine::TypeBuilder<SpriteRotator>& t);
};

}  // namespace game
