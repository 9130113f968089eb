#pragma once
// An authored box inside which a navigation mesh is baked from the static
// colliders of the scene: every enabled, non-trigger collider without a rigid
// body on an active object whose layer is one of `layers` (the floor and the
// environment by default; tower blocks and enemies carry bodies or other
// layers and are left out). The box is axis-aligned: its object's position
// and scale place it, its rotation is ignored. It bakes when it is created
// (inside the scene's load, once every object of the scene exists); Bake
// bakes again after the scene changed.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMesh.h"

namespace engine::nav {

class NavMeshVolume : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<NavMeshVolume>& t);

  NavMeshVolume();
  ~NavMeshVolume() override;

  /// Authored: the box's centre in the object's space and its full size (scaled by the object).
  Vector3 center{};
  Vector3 size{10, 4, 10};
  /// Authored: the layers whose colliders are baked, by name (an unknown name adds nothing).
  std::vector<std::string> layers{"Floor", "Environment"};
  /// Authored: agent size and voxel sizes (see BakeSettings).
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxClimb = 0.4f;
  float maxSlope = 45.0f;
  float cellSize = 0.2f;
  float cellHeight = 0.1f;

  /// Collects the colliders and bakes now; false (and an error line naming the
  /// object) when nothing walkable came of it. Safe at any time outside physics callbacks.
  bool Bake();
  /// Bakes unless it already did (the first query's path).
  void EnsureBaked();
  bool baked() const { return mesh_->baked(); }
  /// Empty after a good bake; what went wrong otherwise.
  const std::string& bakeError() const { return error_; }
  /// The baked mesh (baking first if needed).
  const NavMesh& mesh();
  /// World bounds of the box.
  Vector3 boundsMin() const;
  Vector3 boundsMax() const;
  /// Whether p lies in the box (the box's height extended by the agent's height below and above).
  bool Contains(Vector3 p) const;
  /// The triangles a bake would use (tests and tools).
  BakeInput CollectGeometry() const;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unique_ptr<NavMesh> mesh_;
  std::string error_;
  bool tried_ = false;
};

}  // namespace engine::nav
