#pragma once
// What game code calls: the latched keyboard and mouse of the current world,
// and the cursor. All reads are fixed for the whole frame (latched in BeginFrame).
#include <string_view>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class Input {
 public:
  /// Key held this frame; any phase of the frame.
  static bool GetKey(KeyCode key);
  /// Key went down since the previous frame (true in exactly one frame per press).
  static bool GetKeyDown(KeyCode key);
  /// Key went up since the previous frame; can be true together with GetKeyDown.
  static bool GetKeyUp(KeyCode key);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  /// "Mouse X", "Mouse Y": this frame's mouse motion in axis units; "Mouse ScrollWheel".
  static float GetAxis(std::string_view name);
  static Vector2 mousePosition();
  static bool anyKey();
  static bool anyKeyDown();
};

/// The mouse cursor: the game sets it at any time, the window applies it.
class Cursor {
 public:
  static CursorLockMode lockState();
  static void SetLockState(CursorLockMode mode);
  static bool visible();
  static void SetVisible(bool visible);
};

/// Registers the keyboard and mouse timeline actions (there are no component
/// types in this module). Safe to call more than once.
void RegisterInputTypes();

}  // namespace engine
