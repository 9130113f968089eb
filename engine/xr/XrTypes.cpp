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
#include "engine/xr/XrFields.h"

namespace engine {

void RegisterXrTypes() {
  using namespace xr;
  TypeRegistry::Register<OculusCameraRig>("OculusCameraRig").Priority(order::kXrKit).Field("ipd", &OculusCameraRig::ipd);
  TypeRegistry::Register<OculusTrackedRemote>("OculusTrackedRemote")
      .Priority(order::kXrKit)
      .Field("hand", &OculusTrackedRemote::hand)
      .Field("model", &OculusTrackedRemote::model);
  TypeRegistry::Register<VivePoseTracker>("VivePoseTracker")
      .Priority(order::kXrKit)
      .Field("inputSource", &VivePoseTracker::inputSource)
      .Field("onConnectedChanged", &VivePoseTracker::onConnectedChanged);
  TypeRegistry::Register<DaydreamHeadset>("DaydreamHeadset").Priority(order::kXrKit);
  TypeRegistry::Register<DaydreamTrackedController>("DaydreamTrackedController")
      .Priority(order::kXrKit)
      .Field("hand", &DaydreamTrackedController::hand);
  TypeRegistry::Register<FocusPoseTracker>("FocusPoseTracker")
      .Priority(order::kXrKit)
      .Field("role", &FocusPoseTracker::role)
      .Field("followDominantHand", &FocusPoseTracker::followDominantHand)
      .Field("model", &FocusPoseTracker::model);
  RegisterXrActions();
}

}  // namespace engine
