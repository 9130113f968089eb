#include "engine/xr/FocusPoseTracker.h"

namespace engine::xr {

void FocusPoseTracker::ApplyDevices(const DeviceModel& devices) {
  auto d = FocusKit(devices).GetDevice(role);
  if (d) WriteLocalPose(transform(), {d->position(), d->rotation()});
  if (GameObject* m = model.get()) {
    bool show = d && d->connected();
    if (m->activeSelf() != show) m->SetActive(show);
  }
}

}  // namespace engine::xr
