#pragma once
// Drives a particle system's start size from a field every frame (despite its
// name it changes the size, not the colour): lets an animation scale an effect.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class ChangeColorTest : public engine::Component {
 public:
  /// The particle system to size; none leaves everything as it is.
  engine::Handle<engine::render::ParticleSystem> pSystem;
  float SizeMultiplier = 1.0f;

  /// Each frame: the system's start-size multiplier = SizeMultiplier.
  void OnUpdate() override;

  static void Reflect(engine::TypeBuilder<ChangeColorTest>& t);
};

}  // namespace game
