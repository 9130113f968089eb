#pragma once
// Scrolls a texture's offset smoothly, by a rate per second.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

class DriftingUVs : public engine::Component {
 public:
  /// The renderer's material slot whose texture moves; a missing slot moves nothing.
  int materialIndex = 0;
  /// Offset per second.
  engine::Vector2 uvAnimationRate{0.4f, 0.2f};
  /// The texture property that moves.
  std::string textureName = "_BlendTex";

  /// Late in each frame: advances the offset by the frame time and writes it to the material.
  void OnLateUpdate() override;

  engine::Vector2 uvOffset() const { return uvOffset_; }

  static void Reflect(engine::TypeBuilder<DriftingUVs>& t);

 private:
  engine::Vector2 uvOffset_;
};

}  // namespace game
