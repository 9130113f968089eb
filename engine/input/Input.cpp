/*
 * Static access to the input of the current world. Each call finds the input system afresh, so
 * after a change of world the next call already uses the new one. Key, button and axis reads go to
 * the latched side of InputState, while the cursor settings are plain fields that read back a new
 * value at once.
 */
#include "engine/input/Input.h"

#include "engine/input/InputActions.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {
const InputState& S() { return InputSystem::Current().state(); }
// Checks the range before the cast: 0 to 2 are buttons, and -1 or 3 gives an empty result that the
// callers answer with false.
std::optional<MouseButton> Button(int b) {
  if (b < 0 || b >= static_cast<int>(MouseButton::Count)) return std::nullopt;
  return static_cast<MouseButton>(b);
}
}  // namespace

bool Input::GetKey(KeyCode key) { return S().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return S().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return S().GetKeyUp(key); }
bool Input::GetMouseButton(int button) {
  auto b = Button(button);
  return b && S().GetMouseButton(*b);
}
bool Input::GetMouseButtonDown(int button) {
  auto b = Button(button);
  return b && S().GetMouseButtonDown(*b);
}
bool Input::GetMouseButtonUp(int button) {
  auto b = Button(button);
  return b && S().GetMouseButtonUp(*b);
}
float Input::GetAxis(std::string_view name) { return S().GetAxis(name); }
Vector2 Input::mousePosition() { return S().mousePosition(); }
bool Input::anyKey() { return S().anyKey(); }
bool Input::anyKeyDown() { return S().anyKeyDown(); }

CursorLockMode Cursor::lockState() { return S().lockState; }
void Cursor::SetLockState(CursorLockMode mode) { InputSystem::Current().state().lockState = mode; }
bool Cursor::visible() { return S().cursorVisible; }
void Cursor::SetVisible(bool visible) { InputSystem::Current().state().cursorVisible = visible; }

void RegisterInputTypes() { RegisterInputActions(); }

}  // namespace engine
