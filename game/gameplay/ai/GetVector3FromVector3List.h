#pragma once
// Action: Output = List[Value]; Success. Failure, leaving Output as it was,
// when List holds no list, the index is below 0 or at or past the end, or a
// field is unbound.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"
#include "game/gameplay/ai/SharedVector3List.h"

namespace game {

class GetVector3FromVector3List : public engine::bt::Action {
 public:
  engine::bt::Shared<SharedVector3List> List;
  engine::bt::Shared<engine::bt::SharedInt> Value;
  engine::bt::Shared<engine::bt::SharedVector3> Output;

  engine::bt::TaskStatus OnUpdate() override;
};

}  // namespace game
