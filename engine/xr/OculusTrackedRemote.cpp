/*
 * Maps the chosen hand to a remote flag and asks the input kit whether that remote is connected.
 * ApplyDevices uses the answer to switch the model, while isConnected asks the current world's
 * devices anew at each call.
 */
#include "engine/xr/OculusTrackedRemote.h"

#include "engine/core/TypeRegistry.h"
#include "engine/xr/OculusKit.h"
#include "engine/xr/XrSystem.h"

namespace engine::xr {

uint32_t OculusTrackedRemote::controller() const {
  return hand == Hand::Right ? OculusController::RTrackedRemote : OculusController::LTrackedRemote;
}

bool OculusTrackedRemote::isConnected() const { return OculusKit::Current().IsControllerConnected(controller()); }

void OculusTrackedRemote::ApplyDevices(const DeviceModel& devices) {
  GameObject* m = model.get();
  if (!m) return;
  bool connected = OculusKit(devices).IsControllerConnected(controller());
  // Switches only on a change, so SetActive is not called every frame.
  if (m->activeSelf() != connected) m->SetActive(connected);
}

void OculusTrackedRemote::Reflect(TypeBuilder<OculusTrackedRemote>& t) {
  t.Field("hand", &OculusTrackedRemote::hand).Field("model", &OculusTrackedRemote::model);
}

}  // namespace engine::xr
