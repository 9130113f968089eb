#pragma once
// A position kept with a prop for tools and scene bindings to read; it does nothing itself.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

class PropPosition : public engine::Component {
 public:
  engine::Vector3 position;

  static void Reflect(engine::TypeBuilder<PropPosition>& t);
};

}  // namespace game
