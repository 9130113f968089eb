#pragma once
// A slow eased spin about the world vertical: each frame the object turns a
// frame-time fraction of the way toward a small step past where it stands.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace game {

class CoinRotation : public engine::Component {
 public:
  /// Spin factor: the step ahead is multiplier x pi / 6 degrees about the world vertical.
  float multiplier = 0.0f;

  /// Each frame: rotation = slerp(rotation, step * last, frame time); last = the result.
  void OnUpdate() override;

  static void Reflect(engine::TypeBuilder<CoinRotation>& t);

 private:
  // The rotation the spin reached last frame. It starts as all zeros (no
  // rotation at all) and is taken from the object on the first frame: a step
  // composed with the zero quaternion is degenerate and would snap the object.
  engine::Quaternion last_{0, 0, 0, 0};
  bool haveLast_ = false;
};

}  // namespace game
