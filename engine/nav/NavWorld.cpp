/*
 * Keeps raw pointers to volumes in the order they were added and answers point lookups by a linear
 * scan, so where boxes overlap the earliest wins.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/nav/NavMeshVolume.h"

namespace engine::nav {

NavWorld& NavWorld::Current() { return World::Current().GetSubsystem<NavWorld>(); }

NavMeshVolume* NavWorld::VolumeAt(Vector3 p) const {
  for (NavMeshVolume* v : volumes_)
    if (v->Contains(p)) return v;
  return nullptr;
}

void NavWorld::Add(NavMeshVolume* v) {
  if (std::find(volumes_.begin(), volumes_.end(), v) == volumes_.end()) volumes_.push_back(v);
}

void NavWorld::Remove(NavMeshVolume* v) {
  // Keeps the order of the rest, on which VolumeAt's choice depends.
  volumes_.erase(std::remove(volumes_.begin(), volumes_.end(), v), volumes_.end());
}

}  // namespace engine::nav
