#pragma once
// Action: keeps the opponent's target, a standing zombie figure; chooses the
// nearest standing figure whose name lacks "Good" when the target is none,
// knocked down, or no figure at all. Always Success (Failure only when
// `target` is unbound); with no candidate, target becomes none and the error
// line "Could not assign target token, none left!" is logged once until a
// target is found again.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace game {

class CheckTokenTarget : public engine::bt::Action {
 public:
  /// The figure aimed at; shared with ShootAt and TeleportStep.
  engine::bt::Shared<engine::bt::SharedGameObject> target;

  engine::bt::TaskStatus OnUpdate() override;

 private:
  void Choose();
  bool reportedNone_ = false;
  bool warnedNotFigure_ = false;
};

}  // namespace game
