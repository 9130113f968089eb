/*
 * Adds each navigation component to a TypeList under its own class name, all at order::kDefault,
 * so no execution order is asked for between agents, seekers, graphs and volumes.
 */
#include "engine/nav/NavTypes.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshVolume.h"
#include "engine/nav/PointGraph.h"
#include "engine/nav/Seeker.h"

namespace engine {

void RegisterNavTypes() {
  TypeList list;
  list.Add<nav::NavMeshVolume>("NavMeshVolume", order::kDefault);
  list.Add<nav::NavMeshAgent>("NavMeshAgent", order::kDefault);
  list.Add<nav::Seeker>("Seeker", order::kDefault);
  list.Add<nav::PointGraph>("PointGraph", order::kDefault);
}

}  // namespace engine
