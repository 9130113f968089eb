#pragma once
// Decorator: lets its child run once each time the shared timer has run
// below 0, re-arming it with a random value within MinMax_ShotTimer. While
// the timer is at or above 0 each ask takes one frame time off it and
// refuses (the decorator then answers Failure). After the child finished it
// refuses until its end step; it answers the child's status unchanged.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"
#include "engine/math/Vector2.h"

namespace game {

class CheckCooldown : public engine::bt::Decorator {
 public:
  /// Seconds until the child may run next; a tree variable the tree may share.
  engine::bt::Shared<engine::bt::SharedFloat> timer;
  /// x the least, y the most seconds of the re-arm value (both included).
  engine::Vector2 MinMax_ShotTimer;

  bool CanExecute() override;
  void OnChildExecuted(engine::bt::TaskStatus childStatus) override { executionStatus = childStatus; }
  engine::bt::TaskStatus Decorate(engine::bt::TaskStatus status) override { return status; }
  void OnEnd() override { executionStatus = engine::bt::TaskStatus::Inactive; }

  /// The status the child last returned; Inactive at start and after the end step.
  engine::bt::TaskStatus executionStatus = engine::bt::TaskStatus::Inactive;
};

}  // namespace game
