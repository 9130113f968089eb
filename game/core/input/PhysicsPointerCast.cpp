/*
 * Sweeps a sphere through the physics world and repackages the first hit as a PointerHit.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/input/PointerCast.h"

namespace game {

std::optional<PointerHit> PhysicsPointerSphereCast(const engine::render::Ray& ray, float radius, float maxDistance,
                                                   int layerMask) {
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask)) return std::nullopt;
  // Without a collider, colliderObject stays null, which the hover step treats as no target.
  return PointerHit{hit.point, hit.distance, hit.collider ? hit.collider->gameObject() : nullptr, hit.gameObject()};
}

}  // namespace game
