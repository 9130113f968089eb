#include "engine/core/TypeRegistry.h"
#include "engine/xr/DaydreamHeadset.h"
#include "engine/xr/DaydreamTrackedController.h"
#include "engine/xr/FocusPoseTracker.h"
#include "engine/xr/OculusCameraRig.h"
#include "engine/xr/OculusTrackedRemote.h"
#include "engine/xr/VivePoseTracker.h"
#include "engine/xr/Xr.h"
#include "engine/xr/XrActions.h"
#include "engine/xr/XrFields.h"

namespace engine {

// The kit components are created before the game's components of the same
// batch, so that a rig's anchors exist when the game looks for them.
static constexpr int kKitPriority = -100;

void RegisterXrTypes() {
  using namespace xr;
  TypeRegistry::Register<OculusCameraRig>("OculusCameraRig").Priority(kKitPriority).Field("ipd", &OculusCameraRig::ipd);
  TypeRegistry::Register<OculusTrackedRemote>("OculusTrackedRemote")
      .Priority(kKitPriority)
      .Field("hand", &OculusTrackedRemote::hand)
      .Field("model", &OculusTrackedRemote::model);
  TypeRegistry::Register<VivePoseTracker>("VivePoseTracker")
      .Priority(kKitPriority)
      .Field("inputSource", &VivePoseTracker::inputSource)
      .Field("onConnectedChanged", &VivePoseTracker::onConnectedChanged);
  TypeRegistry::Register<DaydreamHeadset>("DaydreamHeadset").Priority(kKitPriority);
  TypeRegistry::Register<DaydreamTrackedController>("DaydreamTrackedController")
      .Priority(kKitPriority)
      .Field("hand", &DaydreamTrackedController::hand);
  TypeRegistry::Register<FocusPoseTracker>("FocusPoseTracker")
      .Priority(kKitPriority)
      .Field("role", &FocusPoseTracker::role)
      .Field("model", &FocusPoseTracker::model);
  RegisterXrActions();
}

}  // namespace engine
