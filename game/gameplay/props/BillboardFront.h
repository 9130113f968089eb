#pragma once
// Turns about the world vertical to face the player's head, never tilting
// toward a player above or below it. The head is the centre eye of the rig
// that holds the live input back end.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"

namespace game {

class BillboardFront : public engine::Component {
 public:
  /// Lay the object flat first (270 degrees about x): for quads authored facing up.
  bool applyInitialRotation = true;

  /// Before the first frame: applies the initial rotation and keeps the rotation it starts from.
  void OnStart() override;
  /// Each frame: faces the head about the vertical. Without a live back end, rig or
  /// centre eye, or with the head straight above or below, it keeps its rotation.
  void OnUpdate() override;

  static void Reflect(engine::TypeBuilder<BillboardFront>& t);

 private:
  engine::Quaternion initialTransform_;
};

}  // namespace game
