/*
 * Adds the rate times the frame time to a running offset, then writes the total to the renderer's
 * own material copy.
 */
#include "game/gameplay/props/DriftingUVs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/props/MaterialSlot.h"

namespace game {

void DriftingUVs::OnLateUpdate() {
  // Grows even when no material is found; one second at the default rate adds (0.4, 0.2).
  uvOffset_ += uvAnimationRate * engine::Time::DeltaTime();
  if (engine::render::Material* m = props::OwnMaterialAt(GetComponent<engine::render::Renderer>(), materialIndex))
    m->SetTextureOffset(textureName, uvOffset_);
}

void DriftingUVs::Reflect(engine::TypeBuilder<DriftingUVs>& t) {
  t.Field("materialIndex", &DriftingUVs::materialIndex)
      .Field("uvAnimationRate", &DriftingUVs::uvAnimationRate)
      .Field("textureName", &DriftingUVs::textureName);
}

}  // namespace game
