/*
 * Gathers the teleport points on and below its object once, on creation, and scans that list
 * linearly on each search. Points added later are not found, and handles that have gone empty are
 * skipped. A search leaves the list unchanged.
 */
#include "game/gameplay/teleport/TeleportManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/teleport/TeleportPoint.h"

namespace game {

void TeleportManager::Reflect(engine::TypeBuilder<TeleportManager>& t) {
  t.Field("teleportSpots", &TeleportManager::teleportSpots);
}

void TeleportManager::OnCreate() {
  teleportSpots.clear();
  for (TeleportPoint* p : GetComponentsInChildren<TeleportPoint>(true)) teleportSpots.emplace_back(p);
}

TeleportPoint* TeleportManager::FindClosestInDirection(engine::Vector3 direction, engine::Vector3 location,
                                                       float maximumAngle) {
  if (maximumAngle > 2.0f || maximumAngle < 0.0f) {
    engine::Log::Warning("Attempting to seek a dot product beyond all possible choices. Clamping.");
    maximumAngle = std::clamp(maximumAngle, 0.0f, 2.0f);
  }
  TeleportPoint* best = nullptr;
  float bestDistance = 9999.0f;
  for (auto& h : teleportSpots) {
    TeleportPoint* p = h.get();
    if (!p) continue;
    const engine::Vector3 to = p->transform()->position() - location;
    // With a unit direction and maximumAngle 0.5 the dot product must exceed 0.5, so only points
    // less than 60 degrees off pass. At 2 the bound is -1, which leaves out just a point exactly
    // behind.
    if (engine::Vector3::Dot(to.normalized(), direction) <= 1.0f - maximumAngle) continue;
    const float d = to.magnitude();
    if (d < bestDistance) {
      best = p;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace game
