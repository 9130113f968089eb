#pragma once
// Conditional: Success when variable holds a live transform; Failure
// otherwise or unbound. Reset: variable unbound.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace game {

class IsNotNull : public engine::bt::Conditional {
 public:
  engine::bt::Shared<engine::bt::SharedTransform> variable;

  void OnReset() override { variable.Unbind(); }
  engine::bt::TaskStatus OnUpdate() override {
    return variable.holds() ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Failure;
  }
};

}  // namespace game
