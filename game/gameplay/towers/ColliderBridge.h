#pragma once
// Forwards the contacts of a collider below a tower section to the section's
// agent, so one agent can sound for all of its child colliders.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"

namespace game {

class ColliderBridge : public engine::Component {
 public:
  // Fields, in declaration order.
  /// The agent on this object or its nearest ancestor that has one, taken when
  /// the bridge is created; none when there is no section above it.
  engine::Handle<ForceSleepingAgent> _listener;

 public:
  /// Finds the listening agent.
  void OnCreate() override;
  /// Passes the collision to the agent's HandleCollision.
  void OnCollisionEnter(const engine::Collision& c) override;
  /// Passes its own collider and the other to the agent's HandleTrigger.
  void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
