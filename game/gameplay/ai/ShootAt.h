#pragma once
// Action: fires one opponent ball at the target: from 1 m above and 0.4 m
// ahead of the opponent, toward the target's position plus adjustment, with
// a uniform scatter of AimRandomness on each axis, at BallSpeed. The ball is
// an opponent ball (player id 1) and never touches the opponent's collider.
// Success; Failure, firing nothing, without a target or a ball factory.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"
#include "engine/core/Handle.h"

namespace game {

class BallFactory;

class ShootAt : public engine::bt::Action {
 public:
  engine::Vector3 adjustment{};
  float BallSpeed = 13.5f;
  float AimRandomness = 0;
  engine::bt::Shared<engine::bt::SharedGameObject> target;

  /// Finds the factory by type (it lives in the boot scene).
  void OnAwake() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  engine::Handle<BallFactory> m_factory;
};

}  // namespace game
