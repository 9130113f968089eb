/*
 * Each overload maps an enum value to a string literal, so the result is never null and needs no
 * freeing. The switches have no default case, which lets a compiler that checks enum switches
 * point out a value without a name. A number outside the enum falls through to "?".
 */
#include "game/core/input/InputEnums.h"

namespace game {

const char* ToString(ZelkButton b) {
  switch (b) {
    case ZelkButton::None:
      return "None";
    case ZelkButton::Back:
      return "Back";
    case ZelkButton::VelocityChange:
      return "VelocityChange";
    case ZelkButton::Action:
      return "Action";
    case ZelkButton::Recenter:
      return "Recenter";
    case ZelkButton::DPadDown:
      return "DPadDown";
    case ZelkButton::DPadUp:
      return "DPadUp";
    case ZelkButton::DPadLeft:
      return "DPadLeft";
    case ZelkButton::DPadRight:
      return "DPadRight";
    case ZelkButton::Menu:
      return "Menu";
    // The count has a text here for log lines, although the EnumNames table has no entry for it.
    case ZelkButton::NumButtons:
      return "NumButtons";
  }
  return "?";
}

const char* ToString(ButtonState s) {
  switch (s) {
    case ButtonState::None:
      return "None";
    case ButtonState::Pressed:
      return "Pressed";
    case ButtonState::Held:
      return "Held";
    case ButtonState::Released:
      return "Released";
  }
  return "?";
}

const char* ToString(SwipeState s) {
  switch (s) {
    case SwipeState::None:
      return "None";
    case SwipeState::Right:
      return "Right";
    case SwipeState::Left:
      return "Left";
    case SwipeState::Up:
      return "Up";
    case SwipeState::Down:
      return "Down";
  }
  return "?";
}

}  // namespace game
