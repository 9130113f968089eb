#pragma once
// Action: hops the opponent toward its target along a path over the teleport
// points' graph, one hop each time its 4-second cool-down has run out, while
// the target is 8 m or more away. A path is planned only without one held and
// with the target at 8 m or more; a planned path with fewer than two
// waypoints (or an error) is not taken. The held path is dropped when the
// waypoint ahead is within 3 m of the target, when the list is used up, or
// when the target comes nearer than 8 m. Failure without a target (or
// without the seeker or Player_AI on the owner); otherwise Success, or
// Running when isContinual is false.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavPath.h"

namespace engine::nav {
class Seeker;
}

namespace game {

class Player_AI;

class TeleportStep : public engine::bt::Action {
 public:
  static constexpr float kHopPeriod = 4.0f;
  static constexpr float kNearTarget = 8.0f;
  static constexpr float kWaypointNearTarget = 3.0f;
  /// Nodes stand this far above the surface the opponent stands on.
  static constexpr float kNodeHeight = 1.224f;

  engine::bt::Shared<engine::bt::SharedGameObject> target;
  /// Success (true) or Running (false) from every completed tick.
  bool isContinual = true;

  /// Takes the seeker and Player_AI from the owner; the cool-down starts at 4 s.
  void OnAwake() override;
  engine::bt::TaskStatus OnUpdate() override;

  bool holdsPath() const { return hasPath_; }
  int currentWaypoint() const { return currentWaypoint_; }
  const engine::nav::Path& path() const { return path_; }
  /// Hops taken since the tree was built (for the report).
  int hops() const { return hops_; }

 private:
  void Hop(const engine::Vector3& w);

  engine::Handle<engine::nav::Seeker> m_Seeker;
  engine::Handle<Player_AI> m_ai;
  engine::Handle<engine::Transform> m_target;
  engine::nav::Path path_;
  bool hasPath_ = false;
  int currentWaypoint_ = 0;
  bool warned_ = false;
  int hops_ = 0;
};

}  // namespace game
