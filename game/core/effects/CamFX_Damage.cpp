/*
 * The damage flash adds no scene fields beyond those of CamFX_Flash.
 */
#include "game/core/effects/CamFX_Damage.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void CamFX_Damage::Reflect(engine::TypeBuilder<CamFX_Damage>& t) { t.Base<CamFX_Flash>(); }

}  // namespace game
