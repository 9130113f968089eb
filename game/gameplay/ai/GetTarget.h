#pragma once
// Conditional: Success when Target already holds an object; otherwise the
// first active object tagged Tag is stored in Target (Success), none gives
// Failure. Failure also when Target or Tag is unbound or the tag is not one of
// the project's tags.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace game {

class GetTarget : public engine::bt::Conditional {
 public:
  engine::bt::Shared<engine::bt::SharedGameObject> Target;
  engine::bt::Shared<engine::bt::SharedString> Tag;

  engine::bt::TaskStatus OnUpdate() override;
};

}  // namespace game
