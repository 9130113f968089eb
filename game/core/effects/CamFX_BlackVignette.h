#pragma once
// The black vignette: peak 0.75, hold 0.2 s, falls at fadeSpeed. No code plays
// it in this game; it is scene data in slot BlackVignette.
#include "game/core/effects/CamFX_Flash.h"

namespace game {

class CamFX_BlackVignette : public CamFX_Flash {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<CamFX_BlackVignette>& t);

 protected:
  float peak() const override { return 0.75f; }
  float fallFactor() const override { return 1.0f; }
  const char* className() const override { return "CamFX_BlackVignette"; }
};

}  // namespace game
