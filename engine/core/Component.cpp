/*
 * Forwards a component's calls to its game object, and its routines and timed invocations to the
 * current world. The transform is null without an object, but name, tag and CompareTag read
 * straight through the pointer and need the component to be attached.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  // Set before the world is called, so a hook run from there already reads the new value.
  enabled_ = e;
  // Until the component is created, or while its object is inactive, only the flag changes and the
  // world is not told.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !created_) return;
  if (e)
    World::Current().EnableComponent(this);
  else
    World::Current().DisableComponent(this);
}

// Destruction of the object counts too, even when this component's own flag is not set.
bool Component::isDestroyed() const { return destroyPending_ || (gameObject_ && gameObject_->isDestroyed()); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && created_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine r) { return World::Current().StartRoutine(this, std::move(r)); }
void Component::StopRoutine(RoutineHandle h) { World::Current().StopRoutine(h); }
void Component::StopAllRoutines() { World::Current().StopRoutinesOf(this); }

void Component::InvokeImpl(const std::string& key, float seconds, std::function<void(Component*)> call) {
  World::Current().AddInvoke(this, key, seconds, std::move(call));
}
void Component::CancelInvokeImpl(const std::string& key) { World::Current().CancelInvoke(this, key); }
void Component::CancelInvoke() { World::Current().CancelInvoke(this, {}); }
bool Component::IsInvokingImpl(const std::string& key) const { return World::Current().IsInvoking(this, key); }

}  // namespace engine
