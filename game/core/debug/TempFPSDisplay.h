#pragma once
// An on-screen frame-time readout: the unscaled frame time smoothed with
// factor 0.1, written into the text mesh on the same object as
// "{0:0.0} ms ({1:0.} fps)". A zero smoothed time reads 0 fps.
#include "engine/core/Component.h"

namespace game {

class TempFPSDisplay : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<TempFPSDisplay>& t);

  /// The smoothed frame time in seconds; 0 when created.
  float deltaTime = 0.0f;

  /// The text for a smoothed frame time (safe anywhere).
  static std::string Reading(float deltaTime);

  /// Smooths and writes; nothing without a text mesh on the object.
  void OnUpdate() override;
};

}  // namespace game
