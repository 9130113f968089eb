#pragma once
// A planned path as the seeker and the navigation mesh return it: a waypoint
// list and an error flag. An errored path holds no waypoints, and errorLog
// says why (no graph, start or end off the graph, end unreachable).
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine::nav {

struct Path {
  /// Set when no path could be planned; vectorPath is then empty.
  bool error = true;
  /// Why planning failed; empty on success.
  std::string errorLog;
  /// World positions from the start to the end, both included.
  std::vector<Vector3> vectorPath;

  /// Sets the error flag and reason and drops the waypoints.
  void Fail(std::string why) {
    error = true;
    errorLog = std::move(why);
    vectorPath.clear();
  }
};

}  // namespace engine::nav
