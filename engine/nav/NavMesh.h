#pragma once
// A navigation mesh baked from a triangle soup inside axis-aligned bounds, and
// the path queries over it. This is the module's one wrapper of Recast (the
// bake) and Detour (the queries); NavMeshVolume bakes one from the scene's
// colliders, tests and benchmarks can bake one from triangles directly.
// Queries are synchronous and allocate nothing beyond the returned path's
// waypoint list (the query's node pool is sized once at bake).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavPath.h"

namespace engine::nav {

/// How the mesh is baked; in metres and degrees.
struct BakeSettings {
  /// Horizontal voxel size; smaller is finer and slower to bake.
  float cellSize = 0.2f;
  /// Vertical voxel size.
  float cellHeight = 0.1f;
  /// The agent's radius: walls and drops are kept this far from the walkable edge.
  float agentRadius = 0.5f;
  /// Clearance an agent needs overhead.
  float agentHeight = 2.0f;
  /// The highest step an agent walks up.
  float maxClimb = 0.4f;
  /// Surfaces steeper than this are not walkable.
  float maxSlope = 45.0f;
};

/// The geometry handed to Bake: world positions and index triples.
struct BakeInput {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  /// The bake keeps to these bounds; triangles outside are clipped away.
  Vector3 boundsMin, boundsMax;
};

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Replaces the mesh. False with error saying what was wrong (degenerate
  /// bounds or settings, no triangles, a grid too large, nothing walkable);
  /// the mesh is then empty and every query fails.
  bool Bake(const BakeInput& in, const BakeSettings& s, std::string& error);
  /// Drops the mesh.
  void Clear();
  bool baked() const;
  int polygonCount() const;

  /// The nearest point on the mesh within maxDistance of p (horizontally and
  /// vertically); false when there is none.
  bool SamplePosition(Vector3 p, float maxDistance, Vector3& out) const;
  /// Plans the straight path from start to end into out (start and end, or
  /// the points on the mesh under them, included). Fails when either point is
  /// not within searchDistance of the mesh or when end cannot be reached (a
  /// partial result is an error here; see FindPathPartial).
  void FindPath(Vector3 start, Vector3 end, Path& out, float searchDistance = 2.0f) const;
  /// As FindPath, but an unreachable end gives the path to the reachable point
  /// nearest it, and partial is set.
  void FindPathPartial(Vector3 start, Vector3 end, Path& out, bool& partial, float searchDistance = 2.0f) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::nav
