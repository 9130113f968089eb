#pragma once
// Timeline actions for the keyboard and mouse. Each event is applied to the
// feed side at the start of a frame, before the latch, so it shows in that frame:
//   {"t": 0.5, "do": "key_press", "key": "Escape"}     key_release, key_tap (down and up in one frame)
//   {"frame": 3, "do": "mouse_press", "button": "left"} mouse_release, mouse_tap
//   {"do": "mouse_move", "dx": 1.5, "dy": -0.5}          axis units, summed within a frame
//   {"do": "mouse_scroll", "dy": 1}
//   {"do": "mouse_position", "x": 640, "y": 360}         pixels, origin bottom left
// docs/engine/core.md has the whole format.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/input/InputState.h"

namespace engine {

/// The action names this module handles.
const std::vector<std::string>& InputActionNames();
bool IsInputAction(std::string_view name);
/// Applies one event to state's feed side; false with error (naming the field) on bad data.
bool ApplyInputAction(const Json& event, InputState& state, std::string& error);
/// Applies one event to the current world's input; logs an error for bad data.
void ApplyInputAction(const Json& event);
/// Registers the actions with the timeline; safe to call more than once.
void RegisterInputActions();

}  // namespace engine
