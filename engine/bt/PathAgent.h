#pragma once
// What the Seek task needs of a path-following agent. A mixin, not a
// component: the navigation module's agent implements it, so trees never
// depend on how paths are found. Seek finds it on the tree's own object with
// GetComponent<PathAgent>() (component lookups cast, so a mixin is found).
// Every call runs on the game thread, inside a tree's tick.
#include "engine/math/Vector3.h"

namespace engine::bt {

class PathAgent {
 public:
  virtual ~PathAgent() = default;
  /// Metres per second along the path.
  virtual float speed() const = 0;
  virtual void SetSpeed(float metresPerSecond) = 0;
  /// An agent that cannot move keeps its place whatever its destination.
  virtual bool canMove() const = 0;
  virtual void SetCanMove(bool canMove) = 0;
  /// A stopped agent keeps its path but does not follow it.
  virtual bool isStopped() const = 0;
  virtual void SetIsStopped(bool stopped) = 0;
  /// Plans toward point; false when no path reaches it (the agent keeps its old path).
  virtual bool SetDestination(const Vector3& point) = 0;
  virtual Vector3 destination() const = 0;
  /// Metres left along the path; +infinity while no path is known.
  virtual float remainingDistance() const = 0;
};

}  // namespace engine::bt
