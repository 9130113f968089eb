#pragma once
// The physics subsystem of a world: one Bullet world for every loaded scene.
// The world calls FixedStep once per fixed step (0.02 s), after every
// OnFixedUpdate: moved colliders are pushed into the simulation, Bullet steps
// (in substeps), dynamic bodies write their poses back to their transforms,
// and the contact and trigger calls of the step are delivered.
#include <cstdint>
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace detail {
class PhysicsScene;
}

/// Solver and sleep settings (docs/engine/physics.md says why these values).
struct PhysicsSettings {
  /// Bullet substeps per fixed step: 2 substeps of 0.01 s keep 20-block towers standing.
  int substeps = 2;
  /// Iterations of an island at least fullIterationHeight bodies tall; lower
  /// islands get proportionally fewer, down to minSolverIterations.
  int solverIterations = 50;
  int minSolverIterations = 10;
  float fullIterationHeight = 20.0f;
  /// The solver stops early once no contact's velocity changes by more than the
  /// square root of this (in (m/s)^2) in one iteration; 0 always runs every iteration.
  float solverResidualThreshold = 0.0f;
  /// A body whose speeds stay below these for timeToSleep seconds falls asleep
  /// (with everything it touches).
  float linearSleepThreshold = 0.2f;
  float angularSleepThreshold = 0.3f;
  float timeToSleep = 1.0f;
  /// A body woken while at rest that stays below the thresholds falls asleep
  /// after this instead (a section woken by a ball: the towers it missed).
  float restTimeToSleep = 0.1f;
  /// Relative speed below which contacts do not bounce.
  float bounceThreshold = 2.0f;
  /// Surfaces closer than this count as touching for collision calls.
  float contactOffset = 0.01f;
  /// Threads that solve the islands of a step (the stepping thread counts; 1
  /// solves them all on it). 0 takes `physicsThreads` from the project
  /// settings. The result is the same on any number.
  int threads = 0;
};

class PhysicsWorld : public Subsystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The physics world of the current world (created on first use).
  static PhysicsWorld& Get();

  void FixedStep(float dt) override;
  /// Physics steps before any other subsystem's fixed step.
  int order() const override { return -100; }

  const PhysicsSettings& settings() const;
  /// Applies at once to the solver and to every body's sleep thresholds.
  void SetSettings(const PhysicsSettings& s);

  struct Stats {
    uint64_t steps = 0;           // fixed steps taken
    uint64_t skippedSteps = 0;    // fixed steps with nothing awake, where Bullet was not run
    int awakeBodies = 0;          // dynamic bodies awake after the last step
    int touchingPairs = 0;        // collider pairs touching after the last step
    double stepSeconds = 0;       // CPU time of the stepping thread in fixed steps so far (Bullet, contacts, calls)
    double stepWallSeconds = 0;   // wall-clock time of the same (the solver's pool works for it too)
    uint64_t parallelSolves = 0;  // Bullet substeps whose islands the pool of solver threads shared
  };
  const Stats& stats() const;

  detail::PhysicsScene& scene() { return *scene_; }

 private:
  std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace engine
