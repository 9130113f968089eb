#pragma once
// A world with the physics and path-finding types and helpers that lay out a
// floor and walls as static box colliders on named layers.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshVolume.h"
#include "tests/support/WorldFixture.h"

namespace engine::nav::test {

class NavFixture : public engine::test::WorldFixture {
 protected:
  void SetUp() override;
  /// A new empty world in place of the current one (for tables of cases).
  void Fresh() {
    world.reset();
    world = std::make_unique<World>();
  }
  /// A static box collider of full size at centre on the layer.
  GameObject* Box(const std::string& name, Vector3 centre, Vector3 size, const std::string& layer = "Environment");
  /// A 20 x 20 m floor (layer "Floor") with its top at y = 0, centred on the origin.
  GameObject* Floor();
  /// A volume with its box at centre and size, authored by author before it
  /// is created (and so bakes); agent and voxel settings default.
  NavMeshVolume* Volume(Vector3 centre, Vector3 size, const std::function<void(NavMeshVolume&)>& author = {});
};

/// Length of a polyline.
float Length(const std::vector<Vector3>& pts);

}  // namespace engine::nav::test
