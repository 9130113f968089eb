#pragma once
// A constant spin about the object's own axes. Pickups and keys carry one and
// drive Speed themselves (a pickup eases it toward its spin speed, a key spins
// it up when it is shot).
#include "engine/core/Component.h"

namespace game {

class AutoRotate : public engine::Component {
 public:
  /// Degrees per second about every axis whose flag is set; safe to change at any time.
  float Speed = 5.0f;
  bool RotateOnX = true;
  bool RotateOnY = true;
  bool RotateOnZ = true;

  /// Each frame: rotates about its own axes by Speed x frame time on the flagged axes.
  void OnUpdate() override;

  static void Reflect(engine::TypeBuilder<AutoRotate>& t);
};

}  // namespace game
