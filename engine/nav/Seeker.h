#pragma once
// Plans paths for its object, at once and in the calling frame: over the
// point graph named in `graph` when one is set, otherwise over the navigation
// mesh of the volume that holds the start. The answer always comes back; an
// error flag and errorLog tell a failed plan (no graph, start or end off it,
// end unreachable), and a failed plan logs one warning per seeker and reason.
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavPath.h"

namespace engine::nav {

class PointGraph;
class NavMeshVolume;

class Seeker : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<Seeker>& t);

  /// Authored, optional: the point graph to plan over.
  Handle<PointGraph> graph;
  /// Authored, optional: the volume whose mesh to plan over when no graph is
  /// set (none: the volume that holds the start).
  Handle<NavMeshVolume> volume;

  /// Plans from start to end. Safe in any per-frame hook and in tree ticks.
  Path StartPath(Vector3 start, Vector3 end);
  /// The same into an existing path (keeps its waypoint list's storage).
  void StartPath(Vector3 start, Vector3 end, Path& out);

 private:
  std::set<std::string> warned_;
};

}  // namespace engine::nav
