/*
 * Holds keyboard and mouse input in two halves. Setters change the button latches and the pending
 * mouse values, and Latch() moves both into the values that the getters return, so a write stays
 * invisible until the next latch. Motion and scroll are sums that restart at each latch, whereas
 * the pointer position persists. Codes outside the enums are ignored when written and read as not
 * pressed.
 */
#include "engine/input/InputState.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
// KeyAt and ButtonAt return references, so their answer for an invalid code has to be an object
// that outlives the call.
const ButtonState kNothing{};

template <size_t N, class E>
ButtonLatch* Slot(std::array<ButtonLatch, N>& a, E e) {
  // A negative code becomes a huge size_t, so the single comparison below rejects both ends of the
  // range.
  auto i = static_cast<size_t>(e);
  return i < N ? &a[i] : nullptr;
}
}  // namespace

void InputState::SetKey(KeyCode key, bool down) {
  // None owns slot 0, which must stay released because anyKey and anyKeyDown scan the whole array.
  if (key == KeyCode::None) return;
  if (ButtonLatch* l = Slot(keys_, key)) l->Set(down);
}

void InputState::SetMouseButton(MouseButton button, bool down) {
  if (ButtonLatch* l = Slot(buttons_, button)) l->Set(down);
}

void InputState::AddMouseMotion(float dx, float dy) {
  pendingMotion_.x += dx;
  pendingMotion_.y += dy;
}

void InputState::AddScroll(float dy) { pendingScroll_ += dy; }

void InputState::SetMousePosition(Vector2 pixels) { pendingPosition_ = pixels; }

void InputState::ReleaseAll() {
  // Set records an edge only on a change, so controls that are already up do not report a release.
  for (auto& k : keys_) k.Set(false);
  for (auto& b : buttons_) b.Set(false);
}

void InputState::Latch() {
  for (auto& k : keys_) k.Latch();
  for (auto& b : buttons_) b.Latch();
  // Motions of 1.5 and -0.5 fed before one latch read as 1.0 for that frame; with no further feed
  // the next latch reads 0.
  mouseDelta_ = pendingMotion_;
  scrollDelta_ = pendingScroll_;
  mousePosition_ = pendingPosition_;
  pendingMotion_ = {};
  pendingScroll_ = 0.0f;
}

bool InputState::anyKey() const {
  for (auto& k : keys_)
    if (k.state().held) return true;
  for (auto& b : buttons_)
    if (b.state().held) return true;
  return false;
}

// This can be true while anyKey is false: a key tapped between two latches has down set but is no
// longer held.
bool InputState::anyKeyDown() const {
  for (auto& k : keys_)
    if (k.state().down) return true;
  for (auto& b : buttons_)
    if (b.state().down) return true;
  return false;
}

float InputState::GetAxis(std::string_view name) const {
  if (name == "Mouse X") return mouseDelta_.x;
  if (name == "Mouse Y") return mouseDelta_.y;
  if (name == "Mouse ScrollWheel") return scrollDelta_;
  // The set of names already reported is mutable so that this const read can update it. Its
  // std::less<> comparison allows a lookup by string_view without building a string.
  if (reportedAxes_.find(name) == reportedAxes_.end()) {
    reportedAxes_.emplace(name);
    Log::Error("Input: no axis named \"" + std::string(name) +
               "\" (known axes: \"Mouse X\", \"Mouse Y\", \"Mouse ScrollWheel\"); it reads 0");
  }
  return 0.0f;
}

const ButtonState& InputState::KeyAt(KeyCode k) const {
  auto i = static_cast<size_t>(k);
  return i < keys_.size() ? keys_[i].state() : kNothing;
}

const ButtonState& InputState::ButtonAt(MouseButton b) const {
  auto i = static_cast<size_t>(b);
  return i < buttons_.size() ? buttons_[i].state() : kNothing;
}

Json InputState::Snapshot() const {
  Json keys = Json::object();
  for (size_t i = 1; i < keys_.size(); ++i)
    if (const char* c = keys_[i].state().Code(); *c) keys[KeyName(static_cast<KeyCode>(i))] = c;
  Json buttons = Json::object();
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (const char* c = buttons_[i].state().Code(); *c) buttons[MouseButtonName(static_cast<MouseButton>(i))] = c;
  // The braces decide the JSON shape: a list made up of pairs that start with a string becomes an
  // object, while two floats become an array.
  return Json{{"keys", keys},
              {"mouseButtons", buttons},
              {"mouseDelta", {mouseDelta_.x, mouseDelta_.y}},
              {"scroll", scrollDelta_},
              {"mousePosition", {mousePosition_.x, mousePosition_.y}},
              {"lockState", static_cast<int>(lockState)},
              {"cursorVisible", cursorVisible}};
}

}  // namespace engine
