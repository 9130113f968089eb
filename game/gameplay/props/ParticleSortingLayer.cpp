/*
 * Passes the layer and order to the particle renderer once on creation, so changing the fields
 * later does not move the effect.
 */
#include "game/gameplay/props/ParticleSortingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void ParticleSortingLayer::OnCreate() {
  auto* ps = GetComponent<engine::render::ParticleSystem>();
  if (!ps) {
    engine::Log::Warning("No particle system found");
    return;
  }
  engine::render::ParticleSystemRenderer* r = ps->renderer();
  // Both values are needed: the order ranks renderers within a layer, and the layer decides
  // between layers.
  r->SetSortingLayerName(pLayer);
  r->SetSortingOrder(pOrder);
}

void ParticleSortingLayer::Reflect(engine::TypeBuilder<ParticleSortingLayer>& t) {
  t.Field("pLayer", &ParticleSortingLayer::pLayer).Field("pOrder", &ParticleSortingLayer::pOrder);
}

}  // namespace game
