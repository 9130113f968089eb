#pragma once
// A ball-removal volume: a ball that collides with it is removed at once; one
// that enters it as a trigger fades out.
#include "engine/core/Component.h"

namespace game {

class BallRemover : public engine::Component {
 public:
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
