#pragma once
// The small fixed vocabulary every input back end turns its vendor input into.
// Scene files and the button lists name the values ("Action", "DPadLeft").
#include <cstdint>

#include "engine/core/EnumNames.h"

namespace game {

/// Logical buttons. NumButtons is a count, not a button: it has no table entry.
enum class ZelkButton : int32_t {
  None = 0,
  Back = 1,
  VelocityChange = 2,
  Action = 3,
  Recenter = 4,
  DPadDown = 5,
  DPadUp = 6,
  DPadLeft = 7,
  DPadRight = 8,
  Menu = 9,
  NumButtons = 10
};

/// State of a logical button in the current frame; Pressed and Released last one frame.
enum class ButtonState : int32_t { None = 0, Pressed = 1, Held = 2, Released = 3 };

/// Contact with the touchpad in the current frame, same meaning as ButtonState.
enum class TouchState : int32_t { None = 0, Pressed = 1, Held = 2, Released = 3 };

enum class SwipeState : int32_t { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };

enum class Handedness : int32_t { Right = 0, Left = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::ZelkButton> {
  static constexpr std::pair<const char*, game::ZelkButton> kNames[] = {
      {"None", game::ZelkButton::None},
      {"Back", game::ZelkButton::Back},
      {"VelocityChange", game::ZelkButton::VelocityChange},
      {"Action", game::ZelkButton::Action},
      {"Recenter", game::ZelkButton::Recenter},
      {"DPadDown", game::ZelkButton::DPadDown},
      {"DPadUp", game::ZelkButton::DPadUp},
      {"DPadLeft", game::ZelkButton::DPadLeft},
      {"DPadRight", game::ZelkButton::DPadRight},
      {"Menu", game::ZelkButton::Menu}};
};

namespace game {

/// Names for log lines and test output ("Pressed", "DPadLeft").
const char* ToString(ZelkButton b);
const char* ToString(ButtonState s);
const char* ToString(SwipeState s);

}  // namespace game
