/*
 * Translates between key and mouse button codes and their text names. Key names sit in one table
 * indexed by the enum value, built on first use; KeyName indexes it directly and ParseKeyCode
 * searches it, so the two directions agree. Mouse buttons are few enough for plain comparisons.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// Names for every key after the letters and digits, in enum order from Escape.
constexpr const char* kNamedKeys[] = {
    "Escape",     "Return",      "Space",        "Tab",      "Backspace", "Delete",    "Insert",     "Home",
    "End",        "PageUp",      "PageDown",     "UpArrow",  "DownArrow", "LeftArrow", "RightArrow", "LeftShift",
    "RightShift", "LeftControl", "RightControl", "LeftAlt",  "RightAlt",  "F1",        "F2",         "F3",
    "F4",         "F5",          "F6",           "F7",       "F8",        "F9",        "F10",        "F11",
    "F12",        "Minus",       "Equals",       "Comma",    "Period",    "Slash",     "Backslash",  "Semicolon",
    "Quote",      "LeftBracket", "RightBracket", "BackQuote"};
// This catches a missing or extra name, not a wrong order: two swapped entries compile and
// mislabel both keys.
static_assert(std::size(kNamedKeys) == kKeyCount - static_cast<int>(KeyCode::Escape),
              "every key after the digits needs a name");

const std::array<std::string, kKeyCount>& Names() {
  static const std::array<std::string, kKeyCount> names = [] {
    std::array<std::string, kKeyCount> n;
    n[0] = "None";
    for (int i = 0; i < 26; ++i)
      n[static_cast<size_t>(static_cast<int>(KeyCode::A) + i)] = std::string(1, char('A' + i));
    for (int i = 0; i < 10; ++i)
      n[static_cast<size_t>(static_cast<int>(KeyCode::Alpha0) + i)] = "Alpha" + std::to_string(i);
    // With None at 0, the letters fill 1 to 26, the digits 27 to 36, and Escape starts at 37.
    for (size_t i = 0; i < std::size(kNamedKeys); ++i) n[static_cast<size_t>(KeyCode::Escape) + i] = kNamedKeys[i];
    return n;
  }();
  return names;
}

}  // namespace

const char* KeyName(KeyCode k) {
  int i = static_cast<int>(k);
  // Count itself is also out of range. The pointer returned below stays valid, since the table is
  // static and const.
  if (i < 0 || i >= kKeyCount) return "None";
  return Names()[static_cast<size_t>(i)].c_str();
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  if (name.size() == 1) {
    // The character functions need a non-negative value, and plain char may be signed, hence the
    // cast. "a" and "A" both give A; "7" gives 27 + 7 = 34, which is Alpha7.
    unsigned char ch = static_cast<unsigned char>(name[0]);
    if (std::isalpha(ch)) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (std::toupper(ch) - 'A'));
    if (std::isdigit(ch)) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (ch - '0'));
  }
  const auto& names = Names();
  // Starts at 1 so that "None" does not parse as a key. Longer names must match in case: "escape"
  // finds nothing.
  for (int i = 1; i < kKeyCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

const char* MouseButtonName(MouseButton b) {
  switch (b) {
    case MouseButton::Left:
      return "left";
    case MouseButton::Right:
      return "right";
    case MouseButton::Middle:
      return "middle";
    default:
      // Covers Count and out-of-range values; ParseMouseButton does not accept "none" back.
      return "none";
  }
}

std::optional<MouseButton> ParseMouseButton(std::string_view name) {
  if (name == "left" || name == "0") return MouseButton::Left;
  if (name == "right" || name == "1") return MouseButton::Right;
  if (name == "middle" || name == "2") return MouseButton::Middle;
  return std::nullopt;
}

}  // namespace engine
