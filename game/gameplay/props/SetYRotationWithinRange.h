#pragma once
// Eases the object toward a yaw relative to its parent, with a turn rate that
// builds up by the remaining angle and is capped at angularSpeed. A scene
// binding sets the yaw through setYTargetRotation.
#include "engine/core/Component.h"

namespace game {

class SetYRotationWithinRange : public engine::Component {
 public:
  /// Cap of the turn rate (slerp factor per second).
  float angularSpeed = 0.0f;

  /// Sets the yaw (degrees about the parent's y) to turn toward; safe at any time.
  void setYTargetRotation(float v) { targetYRotation_ = v; }
  /// Each frame: turns toward the target. Without a parent nothing happens.
  void OnUpdate() override;

  float targetYRotation() const { return targetYRotation_; }
  float currentAngularSpeed() const { return currentAngularSpeed_; }

  static void Reflect(engine::TypeBuilder<SetYRotationWithinRange>& t);

 private:
  float targetYRotation_ = 0.0f;
  float currentAngularSpeed_ = 0.0f;
};

}  // namespace game
