#include "engine/xr/FocusPoseTracker.h"

#include "engine/core/TypeRegistry.h"

namespace engine::xr {

void FocusPoseTracker::ApplyDevices(const DeviceModel& devices) {
  FocusKit kit(devices);
  // A tracker authored for one hand would lose a left-handed player's only
  // controller; following the dominant hand keeps it, whichever hand it is in.
  if (followDominantHand) role = kit.DominantControllerRole();
  auto d = kit.GetDevice(role);
  if (d) WriteLocalPose(transform(), {d->position(), d->rotation()});
  if (GameObject* m = model.get()) {
    bool show = d && d->connected();
    if (m->activeSelf() != show) m->SetActive(show);
  }
}

void FocusPoseTracker::Reflect(TypeBuilder<FocusPoseTracker>& t) {
  t.Field("role", &FocusPoseTracker::role)
      .Field("followDominantHand", &FocusPoseTracker::followDominantHand)
      .Field("model", &FocusPoseTracker::model);
}

}  // namespace engine::xr
