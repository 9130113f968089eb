#include "game/gameplay/props/Wind.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void Wind::OnTriggerStay(engine::Collider* other) {
  if (!other) return;
  // The body on the collider's own object only: a child collider of a
  // compound body is not blown on its own.
  auto* rb = other->gameObject()->GetComponent<engine::Rigidbody>();
  if (!rb || rb->isKinematic()) return;
  const engine::Vector3 forward =
      UseHitCollidersForwardVectorForWindDir ? rb->transform()->forward() : transform()->forward();
  rb->AddForce(forward * intensity_, engine::ForceMode::Force);
}

void Wind::Reflect(engine::TypeBuilder<Wind>& t) {
  t.Field("IntensityFactor", &Wind::IntensityFactor)
      .Field("UseHitCollidersForwardVectorForWindDir", &Wind::UseHitCollidersForwardVectorForWindDir)
      .Method("setIntensity", &Wind::setIntensity);
}

}  // namespace game
