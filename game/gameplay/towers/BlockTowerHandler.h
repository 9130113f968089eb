#pragma once
// A self-contained tower for testing: the blocks below the child "Cubes" are
// recorded when the handler is created, switch to the post-hit material once
// the tower has settled (3 s after each build), and go back to their recorded
// poses, with the pre-hit material, when the player presses Back. It stands
// outside the tower handler's hierarchy, so the level's resets leave it alone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/state/PhysicMaterialRef.h"

namespace game {

class Controls;
class ForceSleepingAgent;

class BlockTowerHandler : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<BlockTowerHandler>& t);

  /// Seconds between a (re)build and the switch to the post-hit material.
  static constexpr float PHYSICS_SETTLING_TIME = 3.0f;

  /// The live back end as last read (each frame).
  engine::Handle<Controls> playerControls;
  /// The child "Cubes"; none: the handler does nothing (one warning).
  engine::Handle<engine::Transform> BlockParent;
  /// "Cubes" and its active descendants, "Cubes" first, depth first; with their world poses.
  std::vector<engine::Handle<engine::Transform>> BlockTransforms;
  std::vector<engine::Vector3> initialBlockPositions;
  std::vector<engine::Quaternion> initialBlockRotations;
  /// The section agent on "Cubes"; none: the rebuild wakes nothing (one warning).
  engine::Handle<ForceSleepingAgent> forceSleepHandler;

  /// Puts every recorded transform back (velocities unchanged), gives the
  /// cubes the pre-hit material, starts the settling wait again and has the
  /// agent sleep the tower. Safe in any per-frame call.
  void ResetBlockPositions();
  /// When parent is BlockParent: every recorded "Cube" with a box collider gets mat.
  void ChangeMaterial(engine::Transform* parent, const PhysicMaterialRef& mat);

  /// Records the tower, takes the agent and the back end, starts the settling wait.
  void OnCreate() override;
  /// Back Pressed on the live back end rebuilds the tower.
  void OnUpdate() override;

 private:
  engine::Routine Settle();
  void Record(engine::Transform* t);
};

}  // namespace game
