#pragma once
// The timeline's own actions, which need no device:
//   {"do": "call", "method": "DataStorage.DamagePlayer", "args": [1, 0, false, false, false]}
//       NAME.METHOD: the first live component of type NAME, or the first component of the
//       object named NAME that has METHOD; a method registered with TypeBuilder::Method.
//   {"do": "pause"} / {"do": "resume"}   the application's pause notification (OnApplicationPause)
#include <map>
#include <string>

#include "engine/core/Timeline.h"

namespace engine {

/// Adds the built-in actions to a timeline's action table (once, at its creation).
void AddCoreTimelineActions(std::map<std::string, Timeline::Action>& actions);

/// Applies a "call" event in the current world; false with error naming what is missing.
bool ApplyCallAction(const Json& event, std::string& error);

}  // namespace engine
