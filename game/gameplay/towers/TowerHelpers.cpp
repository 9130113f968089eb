// The small block helpers of the towers: the collider bridge and the block's
// spin cap and wake-up.
#include "engine/core/GameObject.h"
#include "game/gameplay/towers/ColliderBridge.h"
#include "game/gameplay/towers/WakeOnCollisionExit.h"

namespace game {

// Passes collision and trigger events from an object up to the ForceSleepingAgent looked up once
// at creation, and gives a block's body its spin cap and its wake-up. Each step is skipped when
// the agent or the body is missing.
void ColliderBridge::OnCreate() {
  _listener = engine::Handle<ForceSleepingAgent>(gameObject()->GetComponentInParent<ForceSleepingAgent>());
}

void ColliderBridge::OnCollisionEnter(const engine::Collision& c) {
  if (ForceSleepingAgent* a = _listener.get()) a->HandleCollision(c);
}

void ColliderBridge::OnTriggerEnter(engine::Collider* other) {
  // The event names only the other side, so this object's own collider is looked up and passed
  // first.
  if (ForceSleepingAgent* a = _listener.get()) a->HandleTrigger(gameObject()->GetComponent<engine::Collider>(), other);
}

void WakeOnCollisionExit::OnStart() {
  rb = engine::Handle<engine::Rigidbody>(gameObject()->GetComponent<engine::Rigidbody>());
  if (engine::Rigidbody* body = rb.get()) body->SetMaxAngularVelocity(maxAngularVelocity);
}

void WakeOnCollisionExit::OnCollisionExit(const engine::Collision& /*c*/) {
  if (engine::Rigidbody* body = rb.get(); body && body->IsSleeping()) body->WakeUp();
}

}  // namespace game
