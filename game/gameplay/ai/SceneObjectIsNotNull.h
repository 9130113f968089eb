#pragma once
// Conditional: Success when variable holds a live object (a destroyed one
// counts as none); Failure otherwise or unbound. Its reset step does nothing.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace game {

class SceneObjectIsNotNull : public engine::bt::Conditional {
 public:
  engine::bt::Shared<engine::bt::SharedGameObject> variable;

  void OnReset() override {}
  engine::bt::TaskStatus OnUpdate() override {
    return variable.holds() ? engine::bt::TaskStatus::Success : engine::bt::TaskStatus::Failure;
  }
};

}  // namespace game
