#pragma once
// Conditional: Success when type_1 and type_2 hold the same type identity.
// Failure when type_1 holds none or either is unbound. Reset: both unbound.
#include "engine/bt/Task.h"
#include "game/gameplay/ai/SharedType.h"

namespace game {

class CompareSharedType : public engine::bt::Conditional {
 public:
  engine::bt::Shared<SharedType> type_1;
  engine::bt::Shared<SharedType> type_2;

  void OnReset() override {
    type_1.Unbind();
    type_2.Unbind();
  }
  engine::bt::TaskStatus OnUpdate() override;
};

}  // namespace game
