#pragma once
// An impact-sound source for blocks: a contact with a "Cube" tagged
// "PhyicsObject" (that spelling, one letter off the block tag) at a relative
// speed above 1 plays the normal impact sound above 4, else the soft one.
#include "engine/core/Component.h"

namespace game {

class BallMovementStopper : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& c) override;
};

}  // namespace game
