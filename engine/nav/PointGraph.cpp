/*
 * Builds a graph of linked points and answers path queries on it with A*. Scan or SetNodes fills
 * pos_, and Link then derives the neighbour lists and sizes the search arrays; queries call
 * EnsureScanned first, so the first one scans if nothing has. FindPath writes to arrays shared by
 * its calls, so one graph runs one search at a time, and stamps spare it clearing them between
 * searches.
 */
#include "engine/nav/PointGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine::nav {

namespace {
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void PointGraph::Reflect(TypeBuilder<PointGraph>& t) {
  t.Field("root", &PointGraph::root)
      .Field("offset", &PointGraph::offset)
      .Field("nodes", &PointGraph::nodes)
      .Field("maxDistance", &PointGraph::maxDistance);
}

void PointGraph::OnStart() { EnsureScanned(); }

void PointGraph::EnsureScanned() const {
  if (!scanned_) const_cast<PointGraph*>(this)->Scan();
}

void PointGraph::Scan() {
  pos_.clear();
  if (Transform* r = root.get())
    for (Transform* c : r->children()) pos_.push_back(c->position() + offset);
  for (Vector3 p : nodes)
    if (Finite(p)) pos_.push_back(p);
  Link();
}

void PointGraph::SetNodes(std::vector<Vector3> positions) {
  pos_.clear();
  for (Vector3 p : positions)
    if (Finite(p)) pos_.push_back(p);
  Link();
}

void PointGraph::Link() {
  // Set here so that nodes given by SetNodes are not replaced by a later lazy scan.
  scanned_ = true;
  const int n = static_cast<int>(pos_.size());
  const float limit2 = maxDistance > 0 ? maxDistance * maxDistance : INFINITY;
  // The extra entry closes the last node's range. Nodes at x = 0, 10 and 20 with maxDistance 12
  // give first_ = 0, 1, 3, 4 and adj_ = 1, 0, 2, 1.
  first_.assign(static_cast<size_t>(n) + 1, 0);
  adj_.clear();
  cost_.clear();
  for (int i = 0; i < n; ++i) {
    first_[static_cast<size_t>(i)] = static_cast<int>(adj_.size());
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      Vector3 d = pos_[static_cast<size_t>(j)] - pos_[static_cast<size_t>(i)];
      float d2 = Vector3::Dot(d, d);
      if (d2 <= limit2) {
        adj_.push_back(j);
        cost_.push_back(std::sqrt(d2));
      }
    }
  }
  first_[static_cast<size_t>(n)] = static_cast<int>(adj_.size());
  g_.assign(static_cast<size_t>(n), 0.0f);
  parent_.assign(static_cast<size_t>(n), -1);
  seen_.assign(static_cast<size_t>(n), 0);
  closed_.assign(static_cast<size_t>(n), 0);
  heap_.clear();
  // Each directed link pushes at most one entry per search, plus one for the start, so the heap
  // never grows during a query.
  heap_.reserve(adj_.size() + 1);
  // Marks are 0 and the first search uses stamp 1, so no node starts out seen or closed.
  stamp_ = 0;
}

int PointGraph::nodeCount() const {
  EnsureScanned();
  return static_cast<int>(pos_.size());
}

int PointGraph::NearestNode(Vector3 p) const {
  EnsureScanned();
  int best = -1;
  float bestD2 = INFINITY;
  for (size_t i = 0; i < pos_.size(); ++i) {
    Vector3 d = pos_[i] - p;
    float d2 = Vector3::Dot(d, d);
    // A NaN in p fails every comparison and leaves -1, which FindPath must not index with; it
    // checks its points first.
    if (d2 < bestD2) {
      bestD2 = d2;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void PointGraph::FindPath(Vector3 start, Vector3 end, Path& out) const {
  EnsureScanned();
  if (pos_.empty()) return out.Fail("the point graph has no nodes");
  if (!Finite(start) || !Finite(end)) return out.Fail("the start or the end is not finite");
  const int s = NearestNode(start), e = NearestNode(end);
  if (++stamp_ == 0) {  // the stamp wrapped: forget every old mark
    std::fill(seen_.begin(), seen_.end(), 0u);
    std::fill(closed_.begin(), closed_.end(), 0u);
    stamp_ = 1;
  }
  const Vector3 goal = pos_[static_cast<size_t>(e)];
  // The straight line to the goal is never longer than the links leading there, so a node's cost
  // is final once it is closed and the search may stop when it closes e.
  auto h = [&](int i) { return Vector3::Distance(pos_[static_cast<size_t>(i)], goal); };
  // A min-heap of (f, node); a node pushed again with a better cost leaves its
  // old entry behind, which is skipped once the node is closed. Ties go to the
  // lower index so that a run repeats exactly.
  auto later = [](const Entry& a, const Entry& b) { return a.f > b.f || (a.f == b.f && a.node > b.node); };
  heap_.clear();
  g_[static_cast<size_t>(s)] = 0;
  parent_[static_cast<size_t>(s)] = -1;
  seen_[static_cast<size_t>(s)] = stamp_;
  heap_.push_back({h(s), s});
  bool found = false;
  while (!heap_.empty()) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    const int cur = heap_.back().node;
    heap_.pop_back();
    if (closed_[static_cast<size_t>(cur)] == stamp_) continue;
    closed_[static_cast<size_t>(cur)] = stamp_;
    if (cur == e) {
      found = true;
      break;
    }
    for (int k = first_[static_cast<size_t>(cur)]; k < first_[static_cast<size_t>(cur) + 1]; ++k) {
      const int nb = adj_[static_cast<size_t>(k)];
      if (closed_[static_cast<size_t>(nb)] == stamp_) continue;
      const float g = g_[static_cast<size_t>(cur)] + cost_[static_cast<size_t>(k)];
      // g_ holds a cost of this search only under the current stamp; otherwise it is a leftover.
      if (seen_[static_cast<size_t>(nb)] == stamp_ && g >= g_[static_cast<size_t>(nb)]) continue;
      seen_[static_cast<size_t>(nb)] = stamp_;
      g_[static_cast<size_t>(nb)] = g;
      parent_[static_cast<size_t>(nb)] = cur;
      heap_.push_back({g + h(nb), nb});
      std::push_heap(heap_.begin(), heap_.end(), later);
    }
  }
  if (!found) return out.Fail("no chain of links from the node nearest the start to the node nearest the end");
  // parent_ leads from end to start, so the nodes are counted first and the path is filled from
  // its back: three nodes fill slots 2, 1, 0. When both points share a nearest node, the path is
  // that one node.
  size_t count = 1;
  for (int i = e; parent_[static_cast<size_t>(i)] != -1; i = parent_[static_cast<size_t>(i)]) ++count;
  out.error = false;
  out.errorLog.clear();
  out.vectorPath.resize(count);
  for (int i = e; i != -1; i = parent_[static_cast<size_t>(i)]) out.vectorPath[--count] = pos_[static_cast<size_t>(i)];
}

}  // namespace engine::nav
