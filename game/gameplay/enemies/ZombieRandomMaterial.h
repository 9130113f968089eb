#pragma once
// Gives a zombie body a random material when it is created.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

class ZombieRandomMaterial : public engine::Component {
 public:
  /// The materials to draw from; authored. An empty list keeps the current material (one warning).
  std::vector<std::shared_ptr<engine::render::Material>> randomMaterials;

  /// The renderer on this object gets one entry, drawn uniformly.
  void OnCreate() override;

  static void Reflect(engine::TypeBuilder<ZombieRandomMaterial>& t);
};

}  // namespace game
