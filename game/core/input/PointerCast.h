#pragma once
// The sphere cast the laser pointer sweeps along its ray. It goes through one
// replaceable function so that the hover rules can be exercised against a
// scripted scene as well as against the physics world; each world starts with
// the physics world's cast.
#include <functional>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Static.h"
#include "engine/math/Vector3.h"
#include "engine/render/Ray.h"

namespace game {

/// The first hit of one sphere cast. Valid only within the call that made it.
struct PointerHit {
  engine::Vector3 point;
  float distance = 0.0f;
  /// The collider's own object (where the hover looks for its target).
  engine::GameObject* colliderObject = nullptr;
  /// The rigid body's object when the collider belongs to one, else the collider's.
  engine::GameObject* hitObject = nullptr;
};

/// First hit of a sphere of radius swept along ray up to maxDistance, on the layers of layerMask.
using PointerSphereCastFn = std::function<std::optional<PointerHit>(const engine::render::Ray& ray, float radius,
                                                                    float maxDistance, int layerMask)>;

class PointerCast {
 public:
  /// Casts with the current world's function.
  static std::optional<PointerHit> SphereCast(const engine::render::Ray& ray, float radius, float maxDistance,
                                              int layerMask);
  /// Replaces the cast for the current world (tests script their scene with it).
  static void Set(PointerSphereCastFn fn);

 private:
  static engine::Static<PointerSphereCastFn> fn_;
};

/// The physics world's sphere cast (defined with the physics binding).
std::optional<PointerHit> PhysicsPointerSphereCast(const engine::render::Ray& ray, float radius, float maxDistance,
                                                   int layerMask);

}  // namespace game
