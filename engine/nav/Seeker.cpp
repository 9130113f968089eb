/*
 * Picks one planner per call and hands its result back through out. A graph that is set always
 * decides, with no second try over a mesh when it fails; without one, a volume's mesh is searched.
 */
#include "engine/nav/Seeker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshVolume.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/PointGraph.h"

namespace engine::nav {

void Seeker::Reflect(TypeBuilder<Seeker>& t) { t.Field("graph", &Seeker::graph).Field("volume", &Seeker::volume); }

Path Seeker::StartPath(Vector3 start, Vector3 end) {
  Path p;
  StartPath(start, end, p);
  return p;
}

void Seeker::StartPath(Vector3 start, Vector3 end, Path& out) {
  if (PointGraph* g = graph.get()) {
    g->FindPath(start, end, out);
  } else if (NavMeshVolume* v = volume ? volume.get() : NavWorld::Current().VolumeAt(start)) {
    v->mesh().FindPath(start, end, out);
  } else {
    out.Fail("no point graph is set and no navigation volume holds the start");
  }
  // insert reports true only for a reason not yet stored, so each text is logged once.
  if (out.error && warned_.insert(out.errorLog).second)
    Log::Warning("Seeker on \"" + gameObject()->name() + "\": no path: " + out.errorLog);
}

}  // namespace engine::nav
