#pragma once
// Keeps its object 5 units to the world right of a camera: late in each frame
// it goes to the camera's parent's world position plus the camera's local
// position (its parent's rotation and scale left out, so the offset does not
// turn with the rig) plus 5 along the world x axis. A camera without a parent
// counts its local position from the world origin. Without a camera it skips
// the frame (one warning).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace game {

class ControllerPositionManualAdjustment : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<ControllerPositionManualAdjustment>& t);

  /// Units to the world right of the camera.
  static constexpr float kRightOffset = 5.0f;

  /// The camera followed (scene data, or the player's head handed over by the developer tools' switch).
  engine::Handle<engine::Transform> CurrentCamera;

  /// Late in each frame, after the rig and the head have moved.
  void OnLateUpdate() override;

 private:
  bool warned_ = false;
};

}  // namespace game
