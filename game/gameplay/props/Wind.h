#pragma once
// A trigger volume that pushes the bodies inside it along a forward
// direction. It is calm until a scene binding sets its intensity.
#include "engine/core/Component.h"

namespace game {

class Wind : public engine::Component {
 public:
  /// Force per unit of intensity given to setIntensity.
  float IntensityFactor = 0.01f;
  /// Push each body along its own forward instead of the volume's.
  bool UseHitCollidersForwardVectorForWindDir = false;

  /// intensity = IntensityFactor x i; safe at any time (scene bindings call it).
  void setIntensity(float i) { intensity_ = IntensityFactor * i; }
  float intensity() const { return intensity_; }

  /// While a collider stays inside: a continuous force on the non-kinematic body of its own object.
  void OnTriggerStay(engine::Collider* other) override;

  static void Reflect(engine::TypeBuilder<Wind>& t);

 private:
  float intensity_ = 0.0f;
};

}  // namespace game
