#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/RaycasterRegistry.h"

namespace engine::ui {

void BaseRaycaster::OnEnable() { RaycasterRegistry::Get().Add(this); }

void BaseRaycaster::OnDisable() {
  // The world may be tearing its subsystems down; a missing list has nothing to leave.
  if (auto* r = World::Current().FindSubsystem<RaycasterRegistry>()) r->Remove(this);
}

RaycasterRegistry& RaycasterRegistry::Get() { return World::Current().GetSubsystem<RaycasterRegistry>(); }

void RaycasterRegistry::Add(BaseRaycaster* r) {
  for (auto& h : list_)
    if (h.get() == r) return;
  list_.emplace_back(r);
}

void RaycasterRegistry::Remove(BaseRaycaster* r) {
  // Freed raycasters read as none; drop them while we are here.
  list_.erase(
      std::remove_if(list_.begin(), list_.end(), [r](const Handle<BaseRaycaster>& h) { return !h || h.get() == r; }),
      list_.end());
}

std::vector<BaseRaycaster*> RaycasterRegistry::raycasters() const {
  std::vector<BaseRaycaster*> out;
  out.reserve(list_.size());
  for (auto& h : list_)
    if (BaseRaycaster* r = h.get()) out.push_back(r);
  return out;
}

}  // namespace engine::ui
