/*
 * Ties a component's enabled state to its registration with XrSystem, and supplies the default
 * tracking space and pose write.
 */
#include "engine/xr/XrTracked.h"

#include "engine/core/Transform.h"
#include "engine/xr/XrSystem.h"

namespace engine::xr {

void XrTracked::OnEnable() {
  XrSystem& xr = XrSystem::Current();
  xr.Register(this);
  // Nothing latches here, so this applies the state already latched.
  ApplyDevices(xr.devices());
}

void XrTracked::OnDisable() { XrSystem::Current().Unregister(this); }

Transform* XrTracked::TrackingSpace() const { return transform()->parent(); }

void XrTracked::WriteLocalPose(Transform* t, const Pose& p) {
  if (!t) return;
  t->SetLocalPosition(p.position);
  t->SetLocalRotation(p.rotation);
}

}  // namespace engine::xr
