#pragma once
// Delivers one pointer call to the handlers on an object. Enabled components
// of active objects answer, in the object's component order; the list is
// taken before the first call, so a handler may add, remove or destroy
// components and objects (a destroyed one is skipped).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui::ExecuteEvents {

/// Whether go has an enabled component deriving from H.
template <class H>
bool CanHandle(const GameObject* go) {
  if (!go || !go->activeInHierarchy() || go->isDestroyed()) return false;
  for (auto& c : go->components())
    if (c->isActiveAndEnabled() && !c->isDestroyed() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

/// Calls fn on every handler of go; true when there was one.
template <class H>
bool Execute(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
  if (!CanHandle<H>(go)) return false;
  std::vector<Handle<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  bool any = false;
  for (auto& h : targets) {
    Component* c = h.get();
    if (!c || c->isDestroyed() || !c->isActiveAndEnabled()) continue;
    (dynamic_cast<H*>(c)->*fn)(e);
    any = true;
  }
  return any;
}

/// The object at or above go that handles H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    if (CanHandle<H>(t->gameObject())) return t->gameObject();
  return nullptr;
}

/// Calls fn on the first object at or above go that handles it; that object, or null.
template <class H>
GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& e, void (H::*fn)(PointerEventData&)) {
  GameObject* target = GetEventHandler<H>(go);
  if (target) Execute<H>(target, e, fn);
  return target;
}

}  // namespace engine::ui::ExecuteEvents
