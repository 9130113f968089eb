#pragma once
// The simulated headset module: what the app and tests include.
//   XrSystem::Current().devices()  the device model (feed it, read it)
//   OculusKit / ViveKit / DaydreamKit / FocusKit ::Current()  the kit stand-ins
//   RegisterXrTypes()  the kit components and the timeline actions
#include "engine/xr/DeviceModel.h"
#include "engine/xr/Platform.h"
#include "engine/xr/XrSystem.h"

namespace engine {

/// Registers the kit components (OculusCameraRig, OculusTrackedRemote,
/// VivePoseTracker, DaydreamHeadset, DaydreamTrackedController,
/// FocusPoseTracker) and the headset timeline actions. Safe to call more than once.
void RegisterXrTypes();

}  // namespace engine
