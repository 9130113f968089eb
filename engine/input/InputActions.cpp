/*
 * Turns one JSON event into calls on the feed side of an InputState. The event's "do" name picks a
 * branch, which reads all its arguments before it touches the state, so a rejected event changes
 * nothing. The timeline's handler and the one-argument overload both go through the same function
 * with the current world's state; the first passes the error on, the second logs it.
 */
#include "engine/input/InputActions.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Timeline.h"
#include "engine/input/ActionArgs.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {
namespace A = action_args;

// Fails in two ways: the field is missing or not a string, reported by String, or the name is
// unknown, reported here. "None" counts as unknown, because ParseKeyCode does not return it.
bool KeyArg(const Json& e, KeyCode& key, std::string& error) {
  std::string name;
  if (!A::String(e, "key", name, error)) return false;
  auto k = ParseKeyCode(name);
  if (!k) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
    error = '"';
    error += A::ActionName(e);
    error += "\": unknown key \"" + name +
             "\" (keys are named like \"A\", \"Alpha1\", \"Escape\", \"LeftAlt\", \"UpArrow\")";
    return false;
  }
  key = *k;
  return true;
}

bool ButtonArg(const Json& e, MouseButton& b, std::string& error) {
  std::string name;
  // Without a "button" field the event means the left button. A button given by number must be
  // text: "1" is the right button, while a bare 1 fails as not a string.
  if (!A::StringOr(e, "button", "left", name, error)) return false;
  auto parsed = ParseMouseButton(name);
  if (!parsed) {
    error = '"';
    error += A::ActionName(e);
    error += "\": unknown mouse button \"" + name + "\" (left, right or middle)";
    return false;
  }
  b = *parsed;
  return true;
}
}  // namespace

// Keep this list in step with the branches of ApplyInputAction: a name without a branch would be
// registered, then fail on every event.
const std::vector<std::string>& InputActionNames() {
  static const std::vector<std::string> names = {"key_press",   "key_release",   "key_tap",
                                                 "mouse_press", "mouse_release", "mouse_tap",
                                                 "mouse_move",  "mouse_scroll",  "mouse_position"};
  return names;
}

bool IsInputAction(std::string_view name) {
  for (auto& n : InputActionNames())
    if (n == name) return true;
  return false;
}

bool ApplyInputAction(const Json& e, InputState& state, std::string& error) {
  if (!e.is_object()) {
    error = "an event must be an object";
    return false;
  }
  const std::string what = A::ActionName(e);
  if (what == "key_press" || what == "key_release" || what == "key_tap") {
    KeyCode k{};
    if (!KeyArg(e, k, error)) return false;
    // A tap passes both tests, press first. A ButtonLatch that was up then latches down and up
    // with held false; in the reverse order the key would stay held.
    if (what != "key_release") state.SetKey(k, true);
    if (what != "key_press") state.SetKey(k, false);
    return true;
  }
  if (what == "mouse_press" || what == "mouse_release" || what == "mouse_tap") {
    MouseButton b{};
    if (!ButtonArg(e, b, error)) return false;
    if (what != "mouse_release") state.SetMouseButton(b, true);
    if (what != "mouse_press") state.SetMouseButton(b, false);
    return true;
  }
  if (what == "mouse_move") {
    float dx = 0, dy = 0;
    // Either axis may be left out and counts as 0. Both are read before any motion is added, so a
    // bad "dy" does not let "dx" through.
    if (!A::NumberOr(e, "dx", 0.0f, dx, error) || !A::NumberOr(e, "dy", 0.0f, dy, error)) return false;
    state.AddMouseMotion(dx, dy);
    return true;
  }
  if (what == "mouse_scroll") {
    float dy = 0;
    if (!A::Number(e, "dy", dy, error)) return false;
    state.AddScroll(dy);
    return true;
  }
  if (what == "mouse_position") {
    float x = 0, y = 0;
    if (!A::Number(e, "x", x, error) || !A::Number(e, "y", y, error)) return false;
    state.SetMousePosition({x, y});
    return true;
  }
  error = "\"" + what + "\" is not a keyboard or mouse action";
  return false;
}

void ApplyInputAction(const Json& event) {
  std::string error;
  if (!ApplyInputAction(event, InputSystem::Current().state(), error)) Log::Error("Input action skipped: " + error);
}

void RegisterInputActions() {
  for (const std::string& name : InputActionNames())
    Timeline::RegisterAction(name, [](const Json& event, std::string& error) {
      // The state is looked up per event, not at registration, so the handler follows whichever
      // world is current when the event runs.
      return ApplyInputAction(event, InputSystem::Current().state(), error);
    });
}

}  // namespace engine
