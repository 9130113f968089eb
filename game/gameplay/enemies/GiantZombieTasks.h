#pragma once
// The giant zombie's own tree tasks (assets/ai/GiantZombie.json uses them),
// and the shared bool kind its waypoint task reads. Each task finds the
// GiantZombie_AI on the tree's object when the tree wakes it.
#include <string>

#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace game {

class GiantZombie_AI;

/// A shared bool ("SharedBool" in tree files).
class SharedBool : public engine::bt::SharedVariableOf<bool> {};

/// Plays the animation named by Animation ("swipe", "spawn", "die", any
/// case); any other name plays nothing. Always Success.
class SetParameter : public engine::bt::Action {
 public:
  engine::bt::Shared<engine::bt::SharedString> Animation;
  void OnAwake() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  GiantZombie_AI* ai = nullptr;
};

/// Success while the giant is alive, Failure once it is dead (or without a
/// controller): trees use it as an alive guard, whatever the name says.
class CheckZombieIsDead : public engine::bt::Conditional {
 public:
  void OnAwake() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  GiantZombie_AI* ai = nullptr;
};

/// While readyForNewWaypoint holds true, writes into Position a point drawn
/// in the 7 m square around the giant's spawn position (at its height) that
/// lies more than 2 m from where the giant stands; Success. Failure without a
/// controller or with Position unbound.
class GetNewWaypoint : public engine::bt::Action {
 public:
  engine::bt::Shared<SharedBool> readyForNewWaypoint;
  engine::bt::Shared<engine::bt::SharedVector3> Position;
  void OnAwake() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  GiantZombie_AI* ai_component = nullptr;
};

/// Registers the three tasks and SharedBool with the tree runtime (idempotent).
void RegisterGiantZombieTasks();

}  // namespace game
