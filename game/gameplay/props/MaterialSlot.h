#pragma once
// The renderer's own copy of one material slot, for the helpers that edit a
// material every frame. A slot the renderer does not have gives null quietly:
// the helpers then skip their step, instead of warning once a frame.
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game::props {

/// Own copy of slot index of r (made on first use), or null for a null renderer or a missing slot.
inline engine::render::Material* OwnMaterialAt(engine::render::Renderer* r, int index) {
  if (!r || index < 0 || static_cast<size_t>(index) >= r->sharedMaterials().size()) return nullptr;
  return r->material(index).get();
}

}  // namespace game::props
