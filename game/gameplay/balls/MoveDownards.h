#pragma once
// Pushes its rigid body straight down before its first frame.
#include "engine/core/Component.h"

namespace game {

class MoveDownards : public engine::Component {
 public:
  /// Downward speed given before the first frame; may be authored.
  float downSpeed = 50.0f;

  /// Sets the body's velocity to (0, -downSpeed, 0) (nothing without a body).
  void OnStart() override;

  static void Reflect(engine::TypeBuilder<MoveDownards>& t);
};

}  // namespace game
