/*
 * Latches the device model once a frame, then passes it to the registered components in
 * registration order. They are held by handles that read null once the component is gone, so every
 * walk over the list checks for that. The same order decides whose tracking space is used.
 */
#include "engine/xr/XrSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/xr/XrTracked.h"

namespace engine::xr {

void XrSystem::BeginFrame() {
  devices_.Latch();
  // A snapshot: components enabled by a handler start with the next frame
  // (their OnEnable already applied the devices); ones disabled meanwhile are skipped.
  std::vector<Handle<XrTracked>> now = tracked_;
  for (const Handle<XrTracked>& h : now) {
    XrTracked* c = h.get();
    // Being alive is not enough: a component disabled by an earlier handler still resolves, so the
    // current list is searched too.
    if (!c || std::find(tracked_.begin(), tracked_.end(), h) == tracked_.end()) continue;
    c->ApplyDevices(devices_);
  }
}

void XrSystem::Register(XrTracked* c) {
  if (!c) return;
  for (auto& h : tracked_)
    if (h.get() == c) return;
  tracked_.push_back(Handle<XrTracked>(c));
}

void XrSystem::Unregister(XrTracked* c) {
  // Also sweeps out handles whose component no longer exists.
  tracked_.erase(std::remove_if(tracked_.begin(), tracked_.end(),
                                [c](const Handle<XrTracked>& h) { return !h.get() || h.get() == c; }),
                 tracked_.end());
}

std::vector<XrTracked*> XrSystem::tracked() const {
  std::vector<XrTracked*> out;
  for (auto& h : tracked_)
    if (XrTracked* c = h.get()) out.push_back(c);
  return out;
}

Transform* XrSystem::trackingSpace() const {
  for (auto& h : tracked_)
    if (XrTracked* c = h.get())
      if (Transform* t = c->TrackingSpace()) return t;
  return nullptr;
}

XrSystem& XrSystem::Current() { return World::Current().GetSubsystem<XrSystem>(); }

}  // namespace engine::xr
