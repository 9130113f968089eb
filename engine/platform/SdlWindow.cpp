/*
 * Opens an SDL window with a current OpenGL context and turns SDL's event queue into calls to the
 * caller's handlers. Open sets up video, window and context in that order, and gives back an
 * object only when all three succeeded. After that a frame draws, calls Swap to show the result
 * and Poll to collect input. Pointer state is cached in the object, so ApplyCursor can be called
 * freely.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <epoxy/gl.h>

namespace engine::platform {

std::unique_ptr<SdlWindow> SdlWindow::Open(const std::string& title, int width, int height, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the back end draws into its own framebuffers
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  if (!w->window_) {
    error = std::string("no window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(static_cast<SDL_Window*>(w->window_));
  if (!w->context_) {
    error = std::string("no OpenGL 3.3 core context for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(static_cast<SDL_Window*>(w->window_), w->context_);
  // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
  SDL_GL_SetSwapInterval(0);
  return w;
}

SdlWindow::~SdlWindow() {
  // The context goes before the window it was made for, and the video subsystem last. The null
  // checks let a partly opened window be destroyed too.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Poll(const WindowEvents& h) {
  SDL_Event e;
  // Drains the queue completely. Handlers are tested before each call because calling an empty
  // std::function throws.
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        if (h.close) h.close();
        break;
      case SDL_WINDOWEVENT:
        // Closing the last window normally makes SDL send SDL_QUIT as well, so the close handler
        // can run twice for one click and must tolerate that.
        if (e.window.event == SDL_WINDOWEVENT_CLOSE && h.close) h.close();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Held keys repeat: only the first press is a press.
        if (e.key.repeat) break;
        if (KeyCode k = KeyFromScancode(e.key.keysym.scancode); k != KeyCode::None && h.key)
          h.key(k, e.type == SDL_KEYDOWN);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Count stands for no button here: extra mouse buttons map to it and are dropped below.
        MouseButton b = e.button.button == SDL_BUTTON_LEFT     ? MouseButton::Left
                        : e.button.button == SDL_BUTTON_RIGHT  ? MouseButton::Right
                        : e.button.button == SDL_BUTTON_MIDDLE ? MouseButton::Middle
                                                               : MouseButton::Count;
        if (b != MouseButton::Count && h.mouseButton) h.mouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEMOTION:
        if (h.mouseMotion) h.mouseMotion(float(e.motion.xrel), float(e.motion.yrel));
        break;
      default:
        break;
    }
  }
}

void SdlWindow::ApplyCursor(bool visible, CursorLockMode mode) {
  // The cached values start as visible and None, so a first call asking for just that does
  // nothing.
  if (visible == cursorVisible_ && mode == cursorMode_) return;
  auto* w = static_cast<SDL_Window*>(window_);
  // Relative mode hides the pointer by itself; visibility matters only when not locked.
  SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
  SDL_SetWindowGrab(w, mode == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  cursorVisible_ = visible;
  cursorMode_ = mode;
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

int SdlWindow::width() const {
  int w = 0, h = 0;
  // Asked afresh on each call, so a resize shows up at once. On a high-DPI display this can differ
  // from the window's size in screen units.
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return w;
}

int SdlWindow::height() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &w, &h);
  return h;
}

std::string SdlWindow::driver() const {
  const char* d = SDL_GetCurrentVideoDriver();
  // SDL returns null when no video driver is initialised, and a std::string must not be built from
  // null.
  return d ? d : "?";
}

}  // namespace engine::platform
