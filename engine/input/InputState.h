#pragma once
// Keyboard and mouse as plain data: a feed side (the window, the timeline and
// tests write to it at any time) and a read side latched once per frame, so
// that every component sees the same keys, buttons and mouse motion for the
// whole frame. Needs no World; InputSystem owns the world's instance.
#include <array>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/input/ButtonLatch.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

/// Mouse axes ("Mouse X", "Mouse Y") are in axis units: the window feeds pixel
/// motion times this factor, the timeline feeds axis units directly.
inline constexpr float kMouseAxisPerPixel = 0.1f;

class InputState {
 public:
  // ---- Feed side: safe at any time; takes effect at the next Latch().
  void SetKey(KeyCode key, bool down);
  void SetMouseButton(MouseButton button, bool down);
  /// Adds mouse motion in axis units (+x right, +y up); summed until the next latch.
  void AddMouseMotion(float dx, float dy);
  /// Adds wheel motion (+ away from the user); summed until the next latch.
  void AddScroll(float dy);
  /// The pointer in window pixels, origin bottom left.
  void SetMousePosition(Vector2 pixels);
  /// Lets go of every key and button (the window lost focus); each shows as up once.
  void ReleaseAll();

  // ---- Latch: once per frame, in BeginFrame, before any component runs.
  void Latch();

  // ---- Read side: the latched state of this frame.
  bool GetKey(KeyCode key) const { return KeyAt(key).held; }
  bool GetKeyDown(KeyCode key) const { return KeyAt(key).down; }
  bool GetKeyUp(KeyCode key) const { return KeyAt(key).up; }
  const ButtonState& keyState(KeyCode key) const { return KeyAt(key); }
  bool GetMouseButton(MouseButton b) const { return ButtonAt(b).held; }
  bool GetMouseButtonDown(MouseButton b) const { return ButtonAt(b).down; }
  bool GetMouseButtonUp(MouseButton b) const { return ButtonAt(b).up; }
  const ButtonState& mouseButtonState(MouseButton b) const { return ButtonAt(b); }
  /// Any key or mouse button held / gone down this frame.
  bool anyKey() const;
  bool anyKeyDown() const;
  /// Mouse motion of this frame in axis units.
  Vector2 mouseDelta() const { return mouseDelta_; }
  float scrollDelta() const { return scrollDelta_; }
  Vector2 mousePosition() const { return mousePosition_; }
  /// "Mouse X", "Mouse Y" (this frame's motion) and "Mouse ScrollWheel". Any other
  /// name answers 0 and logs one error per name (the name is a typo in data or code).
  float GetAxis(std::string_view name) const;

  // ---- Cursor: written by the game at any time, read by the window; not latched.
  CursorLockMode lockState = CursorLockMode::None;
  bool cursorVisible = true;

  /// The latched state as JSON (held, down and up per key and button, mouse motion),
  /// listing only keys and buttons with something to report; for replays and tests.
  Json Snapshot() const;

 private:
  const ButtonState& KeyAt(KeyCode k) const;
  const ButtonState& ButtonAt(MouseButton b) const;

  std::array<ButtonLatch, static_cast<size_t>(KeyCode::Count)> keys_{};
  std::array<ButtonLatch, static_cast<size_t>(MouseButton::Count)> buttons_{};
  Vector2 pendingMotion_{};
  float pendingScroll_ = 0.0f;
  Vector2 pendingPosition_{};
  Vector2 mouseDelta_{};
  float scrollDelta_ = 0.0f;
  Vector2 mousePosition_{};
  mutable std::set<std::string, std::less<>> reportedAxes_;
};

}  // namespace engine
