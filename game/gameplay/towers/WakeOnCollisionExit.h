#pragma once
// On every block (the tower handler adds it): caps the block's spin, so a
// block knocked hard does not tunnel or jitter, and wakes its body when a
// contact ends, so a block whose support went away falls instead of floating.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class WakeOnCollisionExit : public engine::Component {
 public:
  /// Spin cap given to the block's body (radians per second).
  static constexpr float maxAngularVelocity = 100.0f;

  // Fields, in declaration order.
  /// The block's own body, taken before the first frame; none without one.
  engine::Handle<engine::Rigidbody> rb;

 public:
  /// Takes the body and caps its spin.
  void OnStart() override;
  /// Wakes the body when it sleeps.
  void OnCollisionExit(const engine::Collision& c) override;
};

}  // namespace game
