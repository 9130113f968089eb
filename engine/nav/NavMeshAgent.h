#pragma once
// Walks its object along a path over a navigation mesh, each frame in its
// OnUpdate, at `speed`, turning it toward the way it goes. SetDestination
// plans at once (over `volume`, or the volume that holds the object); the
// agent moves only while `canMove` is set and `isStopped` is clear, and keeps
// its path meanwhile. A destination off the mesh is refused with one warning
// per agent; one that cannot be reached sends it to the nearest reachable
// point (pathStatus Partial). The object's position is the agent's feet on the mesh.
// It is the behaviour trees' path agent (engine/bt/PathAgent.h), so their Seek
// task walks it.
#include <vector>

#include "engine/bt/PathAgent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavPath.h"

namespace engine::nav {

class NavMeshVolume;

enum class NavPathStatus { Complete, Partial, Invalid };

class NavMeshAgent : public Component, public bt::PathAgent {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<NavMeshAgent>& t);

  /// Authored ("speed"): metres a second along the path.
  float speed() const override { return speed_; }
  void SetSpeed(float metresPerSecond) override { speed_ = metresPerSecond; }
  /// Authored ("canMove"): it moves only while set; the path is kept while clear.
  bool canMove() const override { return canMove_; }
  void SetCanMove(bool canMove) override { canMove_ = canMove; }
  /// Authored ("isStopped"): it halts while set; the path is kept.
  bool isStopped() const override { return isStopped_; }
  void SetIsStopped(bool stopped) override { isStopped_ = stopped; }
  /// Authored: degrees a second it turns toward its heading; 0 keeps its rotation.
  float angularSpeed = 360.0f;
  /// Authored: it stops this far short of the destination.
  float stoppingDistance = 0.0f;
  /// Authored, optional: the volume to walk on (none: the one that holds the object).
  Handle<NavMeshVolume> volume;

  /// Plans a path from where the object stands; false when the destination or
  /// the object is off the mesh (the old path and destination are kept). The
  /// same destination again while its path is held keeps the path. Safe in
  /// any per-frame hook and in tree ticks.
  bool SetDestination(const Vector3& target) override;
  /// Drops the path; the object stays where it is.
  void ResetPath();
  /// Puts the object on the mesh point nearest p (within 2 m); drops the path. False when there is none.
  bool Warp(Vector3 p);

  Vector3 destination() const override { return destination_; }
  bool hasPath() const { return hasPath_; }
  NavPathStatus pathStatus() const { return status_; }
  /// Metres left along the path; 0 once it arrived, +infinity before any
  /// path and after ResetPath or Warp.
  float remainingDistance() const override;
  /// The path's corners from where it was planned to its end.
  const std::vector<Vector3>& corners() const { return path_.vectorPath; }
  /// What it moved by in the last frame, per second.
  Vector3 velocity() const { return velocity_; }

  void OnUpdate() override;
  void OnDisable() override;

 private:
  NavMeshVolume* Volume() const;
  void WarnOnce(int kind, const std::string& text);

  float speed_ = 3.5f;
  bool canMove_ = true;
  bool isStopped_ = false;
  Path path_, plan_;  // the path walked; the one being planned (swapped in on success)
  size_t next_ = 0;   // index of the corner it walks toward
  Vector3 destination_{};
  Vector3 velocity_{};
  bool hasPath_ = false;
  bool arrived_ = false;
  NavPathStatus status_ = NavPathStatus::Invalid;
  unsigned warned_ = 0;
};

}  // namespace engine::nav
