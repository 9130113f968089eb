/*
 * Registers the vignette with only the scene fields inherited from CamFX_Flash.
 */
#include "game/core/effects/CamFX_BlackVignette.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void CamFX_BlackVignette::Reflect(engine::TypeBuilder<CamFX_BlackVignette>& t) { t.Base<CamFX_Flash>(); }

}  // namespace game
