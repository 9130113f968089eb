#pragma once
// An on-screen readout of the launch speed: each frame it writes
// "Ball Velocity: < {0} >" with the game state's Ball_Velocity into the text
// mesh on its object. Without the game state it skips the frame (one warning).
#include <string>

#include "engine/core/Component.h"

namespace game {

class TempTouchReader : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<TempTouchReader>& t);

  /// The text for a launch speed (safe anywhere).
  static std::string Reading(float ballVelocity);

  /// Writes the reading; nothing without a text mesh on the object or without the game state.
  void OnUpdate() override;

 private:
  bool warned_ = false;
};

}  // namespace game
