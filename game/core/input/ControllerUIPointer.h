#pragma once
// The interface pointer of a headset: the live back end's controller ray,
// turned into a screen point of the centre-eye camera (the point 100 units
// along the controller's forward, where the laser pointer aims), with Action
// as the press. Sits beside the event system's input module. Without a live
// back end, a controller or a centre eye (the desktop tools), it reads the
// mouse and its left button instead.
#include "engine/core/Component.h"
#include "engine/ui/PointerSource.h"

namespace engine::render {
class Camera;
}

namespace game {

class ControllerUIPointer : public engine::Component, public engine::ui::PointerSource {
 public:
  /// How far along the controller's forward the aimed point lies.
  static constexpr float kAimDistance = 100.0f;

  /// This frame's pointer (the input module calls it once per frame).
  engine::ui::PointerSample SamplePointer() override;

  /// The live back end's centre-eye camera, or null.
  static engine::render::Camera* CenterEye();
};

}  // namespace game
