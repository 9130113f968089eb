#pragma once
// Implemented: one SDL2 window with an OpenGL 3.3 core context of its own
// (a real display, or Xvfb), its events handed out as our key and mouse
// codes, its drawable size, buffer swaps without waiting for the display's
// vertical sync (the game paces its own frames), the cursor's visibility and
// lock (locked: SDL's relative mouse mode, the pointer hidden and held in the
// window while motion still arrives; confined: the pointer kept inside the
// window). Missing: full screen, several windows, high-DPI scaling choices.
#include <functional>
#include <memory>
#include <string>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"

namespace engine::platform {

/// What the window reports; set the handlers you need.
struct WindowEvents {
  std::function<void(KeyCode key, bool down)> key;
  std::function<void(MouseButton button, bool down)> mouseButton;
  /// Pixels moved (+x right, +y down as the screen counts).
  std::function<void(float dx, float dy)> mouseMotion;
  /// The user closed the window (or asked the system to end the program).
  std::function<void()> close;
};

class SdlWindow {
 public:
  /// Opens a window with a current context; null with a one-line reason in error.
  static std::unique_ptr<SdlWindow> Open(const std::string& title, int width, int height, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Hands every pending event to the handlers. Call once per frame on the thread that opened the window.
  void Poll(const WindowEvents& handlers);
  /// Shows or hides the pointer and locks, confines or frees it. Call on the
  /// window's thread, as often as wanted: only a change reaches SDL.
  void ApplyCursor(bool visible, CursorLockMode mode);
  /// Shows what was drawn into the default framebuffer.
  void Swap();
  /// The drawable size in pixels.
  int width() const;
  int height() const;
  /// SDL's name of the video driver in use ("x11", "wayland", "offscreen" ...).
  std::string driver() const;

 private:
  SdlWindow() = default;
  void* window_ = nullptr;
  void* context_ = nullptr;
  bool cursorVisible_ = true;
  CursorLockMode cursorMode_ = CursorLockMode::None;
};

/// Our code for an SDL scan code (None for keys the game has no name for).
KeyCode KeyFromScancode(int scancode);

}  // namespace engine::platform
