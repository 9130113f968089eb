#pragma once
// Registers the path-finding components and their scene-file fields:
//   NavMeshVolume  center, size, layers (names), agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight
//   NavMeshAgent   speed, angularSpeed, stoppingDistance, canMove, isStopped, volume
//   Seeker         graph (PointGraph), volume (NavMeshVolume)
//   PointGraph     root (transform), offset, nodes, maxDistance
// Call once before loading scenes; calling again is harmless.
namespace engine {

void RegisterNavTypes();

}  // namespace engine
