#pragma once
// Base of everything that draws: its enable flag (the component's), its
// materials and its sorting. Materials are shared until the renderer's own
// copy is asked for: material() copies the shared material of slot 0 on its
// first call and keeps the copy, so an edit to it changes this renderer only
// and the shared material (and every other renderer using it) stays as it was.
// Back ends read the state; nothing here draws.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine::render {

class Renderer : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<Renderer>& t);

  /// The materials as assigned (shared ones, or this renderer's copies once made).
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  /// Replaces every slot; copies made earlier are dropped (the next material() copies again).
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
  /// Slot 0, or null when there is none.
  std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  /// Assigns slot 0 (adding it when there are no slots); a copy of slot 0 made earlier is dropped.
  void SetSharedMaterial(std::shared_ptr<Material> m);

  /// This renderer's own copy of slot 0, made on the first call ("<name> (Instance)");
  /// null when the slot is empty. Safe at any time, also while the object is inactive.
  std::shared_ptr<Material> material() { return material(0); }
  /// Own copy of one slot (the other slots stay shared); null when out of range (warns).
  std::shared_ptr<Material> material(int index);
  /// Own copies of every slot.
  std::vector<std::shared_ptr<Material>> materials();
  /// Whether slot index holds this renderer's own copy.
  bool HasOwnMaterial(int index) const;

  /// Sorting among transparent things: layer name ("Default" unless set), then order.
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { sortingOrder_ = o; }

  /// Declares the fields every renderer has: "materials" (a list of
  /// {"material": path}), "sortingLayerName", "sortingOrder".

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  // Slot i holds our own copy. Not a field: a clone makes its own copies again.
  std::vector<bool> own_;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
};

}  // namespace engine::render
