#pragma once
// The aim point: 100 units along the controller's forward, measured from this
// rig object rather than from the controller. The pointer ray runs from the
// controller to it and launched balls fly at it. Runs each frame at
// order::kChestBeam, after ControllerWorldForward and before the back end casts.
#include "engine/core/Component.h"
#include "engine/core/Static.h"
#include "engine/math/Vector3.h"

namespace game {

class ChestBeam : public engine::Component {
 public:
  static constexpr float kAimDistance = 100.0f;
  /// The aim point; the origin until first written.
  static engine::Static<engine::Vector3> finalPosition;

  void OnUpdate() override;
};

}  // namespace game
