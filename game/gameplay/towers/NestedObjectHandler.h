#pragma once
// A transform recorder: the poses of its object and every active descendant,
// taken when created, put back on request, optionally with a physic material
// for each recorded transform that has a collider. Nothing in the level calls it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/state/PhysicMaterialRef.h"

namespace game {

class NestedObjectHandler : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<NestedObjectHandler>& t);

  /// The object and its active descendants, the object first, depth first; with their world poses.
  std::vector<engine::Handle<engine::Transform>> blockTransforms;
  std::vector<engine::Vector3> initialPositions;
  std::vector<engine::Quaternion> initialRotations;

  /// Puts every recorded transform back on its recorded world pose, in order.
  void ResetTransforms();
  /// The same, and each recorded transform with a collider gets phyMat.
  void ResetTransforms(const PhysicMaterialRef& phyMat);
  /// Each recorded transform with a collider gets phyMat.
  void SetPhyMat_Blocks(const PhysicMaterialRef& phyMat);

  /// Records the poses.
  void OnCreate() override;

 private:
  void Record(engine::Transform* t);
};

}  // namespace game
