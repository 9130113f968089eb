#pragma once
// Publishes the tracked controller's world forward direction for the aim
// point. Sits on the controller object; runs each frame at
// order::kControllerWorldForward, after the kit moved the controller in
// BeginFrame and before ChestBeam reads the direction.
#include "engine/core/Component.h"
#include "engine/core/Static.h"
#include "engine/math/Vector3.h"

namespace game {

class ControllerWorldForward : public engine::Component {
 public:
  /// World forward of the carrying object; zero until first written, unit length after.
  static engine::Static<engine::Vector3> WORLD_FWD;

  void OnUpdate() override;
};

}  // namespace game
