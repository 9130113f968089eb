/*
 * Applies two constant velocities to the object each frame, both scaled by the same frame time.
 */
#include "game/gameplay/props/AutoTransforms.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void AutoTransforms::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  transform()->Rotate(rotationVelocity * dt, engine::Space::Self);
  // Moves along the axes as just turned; swapping this with the turn would change the path when
  // both velocities are set.
  transform()->Translate(translationVelocity * dt, engine::Space::Self);
}

void AutoTransforms::Reflect(engine::TypeBuilder<AutoTransforms>& t) {
  t.Field("rotationVelocity", &AutoTransforms::rotationVelocity)
      .Field("translationVelocity", &AutoTransforms::translationVelocity);
}

}  // namespace game
