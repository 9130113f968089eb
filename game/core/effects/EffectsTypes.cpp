/*
 * Registers the effect manager and the three concrete effects by name, with only the manager given
 * an order other than the default; the abstract CameraEffect and CamFX_Flash cannot be
 * instantiated and are not listed.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/core/CoreTypes.h"
#include "game/core/effects/CamFX_BlackFade.h"
#include "game/core/effects/CamFX_BlackVignette.h"
#include "game/core/effects/CamFX_Damage.h"
#include "game/core/effects/CameraEffects.h"

namespace game {

void RegisterEffectsTypes() {
  engine::TypeList list;
  list.Add<CameraEffects>("CameraEffects", order::kCameraEffects);
  list.Add<CamFX_BlackFade>("CamFX_BlackFade", order::kDefault);
  list.Add<CamFX_Damage>("CamFX_Damage", order::kDefault);
  list.Add<CamFX_BlackVignette>("CamFX_BlackVignette", order::kDefault);
}

}  // namespace game
