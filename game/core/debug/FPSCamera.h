#pragma once
// A desktop mouse-look for the main camera. Before its first frame it locks
// the cursor. Each frame, while the cursor is locked, the camera turns by
// d.x degrees about the world up axis, then by -d.y degrees about its own x
// axis, where d is this frame's mouse motion ("Mouse X", "Mouse Y") times
// MOUSE_DELTA_FACTOR. The axes are already this frame's motion: a reading
// taken before the first frame is not subtracted from them, which would turn
// the camera at a constant rate for the rest of the run. Releasing the left
// Alt key toggles the cursor between locked and free. Without a main camera
// it skips the frame (one warning).
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

class FPSCamera : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<FPSCamera>& t);

  /// Degrees of turn per axis unit of mouse motion.
  static constexpr float MOUSE_DELTA_FACTOR = 5.0f;

  /// The mouse axes read before the first frame; kept for inspection only.
  engine::Vector2 oldMousePosition;

  /// This frame's turn in degrees for the mouse axes (safe anywhere).
  static engine::Vector2 TurnFor(engine::Vector2 mouseAxes) { return mouseAxes * MOUSE_DELTA_FACTOR; }

  /// Locks the cursor and reads the axes.
  void OnStart() override;
  /// Turns the main camera, then toggles the lock on a left Alt release.
  void OnUpdate() override;

 private:
  bool warned_ = false;
};

}  // namespace game
