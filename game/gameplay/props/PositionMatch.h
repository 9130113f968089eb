#pragma once
// Follows another object's position (not its rotation), late in the frame so
// that it sees where the target ended up.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class PositionMatch : public engine::Component {
 public:
  /// The object to follow; none (or destroyed) leaves this object where it is.
  engine::Handle<engine::GameObject> target;

  /// Late in each frame: takes the target's world position.
  void OnLateUpdate() override;

  static void Reflect(engine::TypeBuilder<PositionMatch>& t);
};

}  // namespace game
