#pragma once
// Timeline actions for the simulated headset and controllers. Each event is
// applied to the device model's feed side at the start of a frame, before the
// latch, so it shows in that frame. "hand" is "right", "left" or "dominant"
// (the default). docs/engine/core.md has the whole format; in short:
//   press / release / tap   {"button": "trigger"}            tap: a press whose release the timeline
//                           applies in the next frame (applied alone, it is the press)
//                           touchpad with "at": [x, y]: the finger lands there first (and lifts on release)
//   touch / untouch         {"control": "touchpad", "at": [x, y]}
//   axis                    {"axis": "thumbstick", "value": [x, y]}  or {"axis": "trigger", "value": 0.8}
//   aim                     {"at": [x, y, z]} a world point, or {"yaw": 30, "pitch": 10} in degrees
//   pose                    {"position": [x, y, z], "rotation": [x, y, z]} controller, tracking space
//   head                    {"yaw": 90, "pitch": -20, "roll": 0, "position": [x, y, z]}
//   connect / disconnect    {"hand": "right"}
//   handedness              {"hand": "left"}
//   headset                 {"product": "Gear", "refreshRate": 60}
// Yaw turns right, pitch looks up (degrees).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/xr/DeviceModel.h"

namespace engine {
class Transform;
}

namespace engine::xr {

const std::vector<std::string>& XrActionNames();
bool IsXrAction(std::string_view name);
/// Applies one event to the feed side of devices. trackingSpace places device
/// poses in the world for "aim" at a world point (null: the world origin).
/// False with error (naming the field) on bad data; nothing changes then.
bool ApplyXrAction(const Json& event, DeviceModel& devices, const Transform* trackingSpace, std::string& error);
/// Applies one event to the current world's devices; logs an error for bad data.
void ApplyXrAction(const Json& event);
/// Registers every action with the timeline; safe to call more than once.
void RegisterXrActions();

}  // namespace engine::xr
