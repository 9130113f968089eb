/*
 * Makes the headset kit components known to the type registry by name, all with the same execution
 * order, then adds the timeline actions that drive the simulated devices.
 */
#include "engine/core/ExecutionOrder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/xr/DaydreamHeadset.h"
#include "engine/xr/DaydreamTrackedController.h"
#include "engine/xr/FocusPoseTracker.h"
#include "engine/xr/OculusCameraRig.h"
#include "engine/xr/OculusTrackedRemote.h"
#include "engine/xr/VivePoseTracker.h"
#include "engine/xr/Xr.h"
#include "engine/xr/XrActions.h"

namespace engine {

void RegisterXrTypes() {
  using namespace xr;
  TypeList list;
  list.Add<OculusCameraRig>("OculusCameraRig", order::kXrKit);
  list.Add<OculusTrackedRemote>("OculusTrackedRemote", order::kXrKit);
  list.Add<VivePoseTracker>("VivePoseTracker", order::kXrKit);
  list.Add<DaydreamHeadset>("DaydreamHeadset", order::kXrKit);
  list.Add<DaydreamTrackedController>("DaydreamTrackedController", order::kXrKit);
  list.Add<FocusPoseTracker>("FocusPoseTracker", order::kXrKit);
  // Repeating this step is harmless, since registering the actions may be done more than once.
  RegisterXrActions();
}

}  // namespace engine
