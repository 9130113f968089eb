#pragma once
// Turns its object with a target camera's heading only: each frame its
// rotation becomes the Euler angles (own pitch, the target's yaw, own roll).
// Without a target it skips the frame (one warning).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class ViewRotation : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<ViewRotation>& t);

  /// The camera followed (scene data, or the player's head handed over by the developer tools' switch).
  engine::Handle<engine::GameObject> targetCam;

  /// Takes the target's yaw (world angles).
  void OnUpdate() override;

 private:
  bool warned_ = false;
};

}  // namespace game
