/*
 * Keeps a flag beside each material slot that tells whether the slot holds this renderer's own
 * copy. material() swaps a shared material for a copy on first request, and the setters clear
 * flags so that the next request copies again. own_ may be shorter than materials_, because
 * Reflect exposes only the materials; a missing flag means shared.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine::render {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  materials_ = std::move(m);
  own_.assign(materials_.size(), false);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(m);
  if (!own_.empty()) own_[0] = false;
}

bool Renderer::HasOwnMaterial(int index) const {
  return index >= 0 && static_cast<size_t>(index) < own_.size() && own_[static_cast<size_t>(index)];
}

std::shared_ptr<Material> Renderer::material(int index) {
  if (index < 0 || static_cast<size_t>(index) >= materials_.size()) {
    // Slot 0 is what material() asks for, so a renderer without materials returns null there
    // without a warning.
    if (index != 0)
      Log::Warning("Renderer on \"" + gameObject()->name() + "\": no material slot " + std::to_string(index) +
                   " (it has " + std::to_string(materials_.size()) + ")");
    return nullptr;
  }
  auto i = static_cast<size_t>(index);
  if (own_.size() < materials_.size()) own_.resize(materials_.size(), false);
  if (!own_[i] && materials_[i]) {
    // The slot's pointer is replaced, not the material behind it, so other renderers keep the
    // shared one.
    auto copy = std::make_shared<Material>(*materials_[i]);
    copy->SetName(materials_[i]->name() + " (Instance)");
    materials_[i] = std::move(copy);
    own_[i] = true;
  }
  return materials_[i];
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  for (size_t i = 0; i < materials_.size(); ++i) material(static_cast<int>(i));
  return materials_;
}

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
  t.Field("materials", &Renderer::materials_)
      .Field("sortingLayerName", &Renderer::sortingLayerName_)
      .Field("sortingOrder", &Renderer::sortingOrder_);
}

}  // namespace engine::render
