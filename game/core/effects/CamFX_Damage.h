#pragma once
// The damage flash: peak 1, hold 0.2 s, a slow fall (0.25 x fadeSpeed per second).
#include "game/core/effects/CamFX_Flash.h"

namespace game {

class CamFX_Damage : public CamFX_Flash {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<CamFX_Damage>& t);

 protected:
  float peak() const override { return 1.0f; }
  float fallFactor() const override { return 0.25f; }
  const char* className() const override { return "CamFX_Damage"; }
};

}  // namespace game
