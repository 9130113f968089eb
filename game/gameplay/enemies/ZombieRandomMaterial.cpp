/*
 * Swaps the material of the renderer on its own object for a random list entry at creation, or
 * warns and changes nothing.
 */
#include "game/gameplay/enemies/ZombieRandomMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"

namespace game {

void ZombieRandomMaterial::Reflect(engine::TypeBuilder<ZombieRandomMaterial>& t) {
  t.Field("randomMaterials", &ZombieRandomMaterial::randomMaterials);
}

void ZombieRandomMaterial::OnCreate() {
  auto* r = GetComponent<engine::render::Renderer>();
  if (randomMaterials.empty() || !r) {
    engine::Log::Warning("ZombieRandomMaterial \"" + gameObject()->name() +
                         "\": " + (r ? "randomMaterials is empty" : "no renderer on its object") +
                         "; the material stays as it is");
    return;
  }
  // The index relies on Range leaving out its upper bound: three materials must give 0, 1 or 2.
  // The entry is set as a shared material, not as a copy.
  r->SetSharedMaterial(
      randomMaterials[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomMaterials.size())))]);
}

}  // namespace game
