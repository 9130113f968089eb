/*
 * Moves the opponent in jumps along a planned path. A tick either plans a path or works on the
 * held one: it counts the cool-down, and once that has run out it hops or drops the path. The
 * cool-down lives in Player_AI, while the path, its index and the hop count are kept here.
 */
#include "game/gameplay/ai/TeleportStep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/Seeker.h"
#include "game/gameplay/ai/Player_AI.h"

namespace game {

using engine::Vector3;
using engine::bt::TaskStatus;

void TeleportStep::OnAwake() {
  m_Seeker = GetComponent<engine::nav::Seeker>();
  m_ai = GetComponent<Player_AI>();
  if (Player_AI* ai = m_ai.get()) ai->teleportCoolDown = kHopPeriod;
}

TaskStatus TeleportStep::OnUpdate() {
  if (!target.holds()) return TaskStatus::Failure;
  Player_AI* ai = m_ai.get();
  engine::nav::Seeker* seeker = m_Seeker.get();
  if (!ai || !seeker) {
    if (!warned_)
      engine::Log::Warning("TeleportStep on \"" + gameObject()->name() + "\": needs a " +
                           (seeker ? "Player_AI" : "Seeker") + " on its object; no hops");
    warned_ = true;
    return TaskStatus::Failure;
  }
  m_target = target->value->transform();
  const Vector3 goal = m_target->position();
  const float d = Vector3::Distance(goal, transform()->position());
  // The planning tick neither hops nor counts time; the cool-down runs only while a path is held,
  // so it pauses between paths.
  if (d >= kNearTarget && !hasPath_) {
    seeker->StartPath(transform()->position(), goal, path_);
    // The first hop reads waypoint 1: a path of one point (start and end on one
    // node) has nothing to hop to.
    if (!path_.error && path_.vectorPath.size() >= 2) {
      hasPath_ = true;
      currentWaypoint_ = 1;
    }
  } else if (hasPath_) {
    if (ai->teleportCoolDown > 0) {
      ai->teleportCoolDown -= engine::Time::DeltaTime();
    } else {
      const Vector3 w = path_.vectorPath[static_cast<size_t>(currentWaypoint_)];
      // Checked before hopping, so a waypoint within kWaypointNearTarget of the goal is never
      // landed on.
      if (Vector3::Distance(w, goal) < kWaypointNearTarget) {
        hasPath_ = false;
      } else {
        Hop(w);
        ai->teleportCoolDown = kHopPeriod;
        // With 3 waypoints the hops go to 1 and then 2; after that 3 < 3 fails and the path is
        // dropped.
        if (static_cast<size_t>(currentWaypoint_ + 1) < path_.vectorPath.size())
          ++currentWaypoint_;
        else
          hasPath_ = false;
      }
    }
    // d was measured before any hop this tick, so a hop that brings the opponent near is noticed
    // on the next one.
    if (d < kNearTarget) hasPath_ = false;
  }
  return isContinual ? TaskStatus::Success : TaskStatus::Running;
}

void TeleportStep::Hop(const Vector3& w) {
  engine::Transform* self = transform();
  Vector3 flat = w - self->position();
  flat.y = 0;
  // The facing comes from the old position, so it must be set before the move; a purely vertical
  // hop keeps the current rotation.
  if (flat.sqrMagnitude() > 1e-12f) self->SetRotation(engine::Quaternion::LookRotation(flat.normalized()));
  // A node at height 1.224 puts the opponent at height 0.
  self->SetPosition(w - kNodeHeight * Vector3::up());
  ++hops_;
}

}  // namespace game
