#pragma once
// The world's list of enabled navigation volumes, for agents and seekers that
// name none: the first volume (in enable order) whose box holds a point serves it.
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Vector3.h"

namespace engine::nav {

class NavMeshVolume;

class NavWorld : public Subsystem {
 public:
  /// The current world's list (created on first use).
  static NavWorld& Current();
  /// The first enabled volume whose box holds p, or null.
  NavMeshVolume* VolumeAt(Vector3 p) const;
  const std::vector<NavMeshVolume*>& volumes() const { return volumes_; }

  // Volume side: OnEnable and OnDisable.
  void Add(NavMeshVolume* v);
  void Remove(NavMeshVolume* v);

 private:
  std::vector<NavMeshVolume*> volumes_;
};

}  // namespace engine::nav
