#pragma once
// Where the input module's pointer comes from. A component deriving from
// PointerSource on the event system's object feeds it (a headset controller
// ray turned into a screen point, with its own press button); without one
// the module reads the mouse and its left button. The engine knows no
// controllers: the game supplies the source.
#include "engine/math/Vector2.h"

namespace engine::ui {

struct PointerSample {
  /// False when the pointer points at nothing this frame (no controller, no
  /// camera): the module then treats it as over nothing.
  bool present = false;
  /// Screen point of the camera the pointer's raycasters read (pixels from the bottom-left).
  Vector2 position;
  /// The press button went down / up this frame (both can be true).
  bool pressed = false;
  bool released = false;
};

class PointerSource {
 public:
  virtual ~PointerSource() = default;
  /// Called once per frame by the input module inside the event system's
  /// per-frame step, after the input back ends have latched this frame.
  virtual PointerSample SamplePointer() = 0;
};

}  // namespace engine::ui
