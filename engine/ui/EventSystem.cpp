/*
 * Keeps one event system current, runs its pointer module each update and gathers raycast hits
 * sorted front to back. Enabling claims the current slot only when it is free, and disabling the
 * holder passes it to another active system. RaycastAll collects from the registered raycasters
 * and leaves the order to Compare.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RaycasterRegistry.h"

namespace engine::ui {

Static<Handle<EventSystem>> EventSystem::current_;

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
  t.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

// The slot holds a handle, so this is null when no system has claimed it.
EventSystem* EventSystem::current() { return current_.get().get(); }

void EventSystem::OnEnable() {
  if (!current()) current_ = Handle<EventSystem>(this);
}

void EventSystem::OnDisable() {
  if (current() != this) return;
  // Cleared before the search, so nothing stays current when no other active system exists.
  current_ = Handle<EventSystem>();
  for (EventSystem* other : FindObjectsOfType<EventSystem>())
    if (other != this && other->isActiveAndEnabled()) {
      current_ = Handle<EventSystem>(other);
      break;
    }
}

void EventSystem::OnUpdate() {
  // Several systems may be enabled at once; only the current one processes input, so events are
  // not delivered twice.
  if (current() != this) return;
  auto* module = GetComponent<PointerInputModule>();
  if (module && module->isActiveAndEnabled()) module->Process(*this);
}

// Negative puts a first, positive puts b first, and 0 is a tie. The first criterion that differs
// decides: with camera depths 1 and 0, the hit from depth 1 leads whatever its sorting order or
// distance.
int EventSystem::Compare(const RaycastResult& a, const RaycastResult& b) {
  BaseRaycaster* ma = a.module.get();
  BaseRaycaster* mb = b.module.get();
  // Called only with unequal values; equal ones would give 1 both ways round, which is no valid
  // ordering.
  auto higherFirst = [](auto x, auto y) { return x > y ? -1 : 1; };
  if (ma && mb && ma != mb) {
    render::Camera* ca = ma->eventCamera();
    render::Camera* cb = mb->eventCamera();
    if (ca && cb && ca->depth != cb->depth) return higherFirst(ca->depth, cb->depth);
    if (ma->sortOrderPriority() != mb->sortOrderPriority())
      return higherFirst(ma->sortOrderPriority(), mb->sortOrderPriority());
    if (ma->renderOrderPriority() != mb->renderOrderPriority())
      return higherFirst(ma->renderOrderPriority(), mb->renderOrderPriority());
  }
  if (a.sortingLayer != b.sortingLayer) return higherFirst(a.sortingLayer, b.sortingLayer);
  if (a.sortingOrder != b.sortingOrder) return higherFirst(a.sortingOrder, b.sortingOrder);
  // Drawing depth only means something within one raycaster's canvas.
  if (a.depth != b.depth && ma == mb) return higherFirst(a.depth, b.depth);
  // From here on the smaller value wins: nearer hits first, then the lower index.
  if (a.distance != b.distance) return a.distance < b.distance ? -1 : 1;
  if (a.index != b.index) return a.index < b.index ? -1 : 1;
  return 0;
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results) {
  results.clear();
  // A copy: a raycaster may enable or disable raycasters while it runs.
  std::vector<Handle<BaseRaycaster>> list;
  // Handles rather than pointers, so a raycaster destroyed by an earlier one in this loop can be
  // noticed and skipped.
  for (BaseRaycaster* r : RaycasterRegistry::Get().raycasters()) list.emplace_back(r);
  for (auto& h : list) {
    BaseRaycaster* r = h.get();
    if (!r || !r->isActiveAndEnabled() || r->isDestroyed()) continue;
    r->Raycast(eventData, results);
  }
  // Stable, so hits that tie keep the order in which their raycasters joined and appended them.
  std::stable_sort(results.begin(), results.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return Compare(a, b) < 0; });
}

}  // namespace engine::ui
