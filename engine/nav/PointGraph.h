#pragma once
// A graph of points for hops from place to place (the AI opponent's teleport
// points): nodes are the children of `root` (each moved by `offset`) and the
// authored `nodes`; two nodes are linked when they lie at most `maxDistance`
// apart. Paths run by A* over straight-line costs, from the node nearest the
// start to the node nearest the end; the waypoints are the nodes' positions.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavPath.h"

namespace engine::nav {

class PointGraph : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<PointGraph>& t);

  /// Authored: every child of root is a node, at its position plus offset
  /// (taken when the graph is scanned; moving a child later moves nothing).
  Handle<Transform> root;
  /// Authored: added to each child's position (nodes that stand above or below their markers).
  Vector3 offset{};
  /// Authored: more nodes, in world space, after root's children.
  std::vector<Vector3> nodes;
  /// Authored: the longest link; 0 or below links every pair.
  float maxDistance = 12.0f;

  /// Scans before the first frame so that a first query costs no more than the rest.
  void OnStart() override;

  /// Builds the nodes and links again from the fields. Safe at any time; the
  /// first query after creation scans by itself.
  void Scan();
  /// Replaces the nodes with these (tests, tools) and links them.
  void SetNodes(std::vector<Vector3> positions);
  int nodeCount() const;
  Vector3 nodePosition(int i) const { return pos_.at(static_cast<size_t>(i)); }
  /// Index of the node nearest p, or -1 with no nodes (ties: the lower index).
  int NearestNode(Vector3 p) const;
  /// The nodes from the one nearest start to the one nearest end into out.
  /// An error (and no waypoints) with no nodes, a start or end that is not
  /// finite, or no chain of links between the two.
  void FindPath(Vector3 start, Vector3 end, Path& out) const;

 private:
  void EnsureScanned() const;
  void Link();

  mutable bool scanned_ = false;
  std::vector<Vector3> pos_;
  // Links as a compressed list: node i's neighbours are adj_[first_[i] .. first_[i+1]).
  std::vector<int> first_, adj_;
  std::vector<float> cost_;
  // Search scratch, sized at scan so a query allocates only its result.
  mutable std::vector<float> g_;
  struct Entry {
    float f;
    int node;
  };
  mutable std::vector<int> parent_;
  mutable std::vector<Entry> heap_;
  mutable std::vector<uint32_t> seen_, closed_;
  mutable uint32_t stamp_ = 0;
};

}  // namespace engine::nav
