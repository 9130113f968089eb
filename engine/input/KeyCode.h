#pragma once
// Keyboard keys and mouse buttons by our own codes. The window translates its
// scan codes to these; timelines and tests name them ("Escape", "LeftAlt", "W").
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
  None = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Escape,
  Return,
  Space,
  Tab,
  Backspace,
  Delete,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Minus,
  Equals,
  Comma,
  Period,
  Slash,
  Backslash,
  Semicolon,
  Quote,
  LeftBracket,
  RightBracket,
  BackQuote,
  Count
};

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2, Count };

/// The key's name as timelines write it ("Escape", "A", "Alpha1", "LeftAlt"); "None" for out-of-range values.
const char* KeyName(KeyCode k);
/// Parses a key name; single letters and digits are also accepted ("a", "1"). Empty when unknown.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

/// "left", "right", "middle".
const char* MouseButtonName(MouseButton b);
/// Parses "left", "right", "middle" or 0, 1, 2 written as text. Empty when unknown.
std::optional<MouseButton> ParseMouseButton(std::string_view name);

}  // namespace engine
