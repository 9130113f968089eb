/*
 * Copies SizeMultiplier into the particle system each frame, so a start size set by other code
 * lasts only until the next update.
 */
#include "game/gameplay/props/ChangeColorTest.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void ChangeColorTest::OnUpdate() {
  if (engine::render::ParticleSystem* ps = pSystem.get()) ps->main.startSize = SizeMultiplier;
}

void ChangeColorTest::Reflect(engine::TypeBuilder<ChangeColorTest>& t) {
  t.Field("pSystem", &ChangeColorTest::pSystem).Field("SizeMultiplier", &ChangeColorTest::SizeMultiplier);
}

}  // namespace game
