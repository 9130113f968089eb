/*
 * Sends pointer sweeps through a per-world function that starts as the physics cast.
 */
#include "game/core/input/PointerCast.h"

namespace game {

engine::Static<PointerSphereCastFn> PointerCast::fn_{PointerSphereCastFn(&PhysicsPointerSphereCast)};

std::optional<PointerHit> PointerCast::SphereCast(const engine::render::Ray& ray, float radius, float maxDistance,
                                                  int layerMask) {
  const PointerSphereCastFn& f = fn_.get();
  // An empty function reads as a miss; calling it would throw std::bad_function_call.
  if (!f) return std::nullopt;
  return f(ray, radius, maxDistance, layerMask);
}

void PointerCast::Set(PointerSphereCastFn fn) { fn_ = std::move(fn); }

}  // namespace game
