#pragma once
// Action: turns the owner about the vertical toward the target, covering
// min(1, 10 x frame time) of the remaining turn each tick (a normalised
// interpolation toward the yaw-only look rotation); Success. Failure without
// a target object; a target straight above or below (no horizontal
// direction) gives Success without turning.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace game {

class RotateTowards : public engine::bt::Action {
 public:
  engine::bt::Shared<engine::bt::SharedGameObject> target;

  engine::bt::TaskStatus OnUpdate() override;
};

}  // namespace game
