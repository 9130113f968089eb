#pragma once
// A tower section: one object of the level's block hierarchy whose blocks
// stand asleep until something reaches them. The agent knows the section's
// rigid bodies (collected once, the first time it runs while active), gives
// them the block mass the tower handler passes on, wakes them when a ball or
// one of the section's own blocks enters its trigger volume, reports the
// section through Ball::OnAgentCollided while a block moves, and plays the
// impact sound its ColliderBridges forward.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/balls/SectionAgent.h"

namespace game {

class ForceSleepingAgent : public engine::Component, public SectionAgent {
 public:
  /// Frames between two movement checks.
  static constexpr int kCheckEveryFrames = 5;
  /// A block faster than this (m/s) counts as moving.
  static constexpr float kMovingSpeed = 0.5f;
  /// Relative speeds (m/s) above which a block's impact sounds, and sounds hard.
  static constexpr float kSoftImpactSpeed = 2.0f;
  static constexpr float kHardImpactSpeed = 5.0f;

  // Fields, in declaration order.
  /// The section's rigid bodies (its own object and active descendants),
  /// collected by the first ForceSleep that runs while the section is active.
  /// Weak: a destroyed block reads as none and is skipped.
  std::vector<engine::Handle<engine::Rigidbody>> m_rigidbodyChildren;
  /// Frames left until the next movement check.
  int updateInterval = 0;

  /// Collects the bodies if not yet done (only while active in the hierarchy;
  /// inactive: nothing happens) and starts the short settling wait. Called by
  /// the tower handlers when they stream, reset or select a level.
  void ForceSleep();
  /// Sets the mass of every collected body. Safe at any time.
  void ChangeBlockMass(float mass);
  /// The impact sound of a block striking one of the section's colliders.
  /// Called by a ColliderBridge from its collision enter.
  void HandleCollision(const engine::Collision& collision);
  /// Does nothing: the bridges forward trigger entries for symmetry only.
  void HandleTrigger(engine::Collider* own, engine::Collider* other);
  /// The bodies were collected (ForceSleep ran once while active).
  bool collected() const { return collected_; }

  static void Reflect(engine::TypeBuilder<ForceSleepingAgent>& t);

 public:
  /// ForceSleep, then the settling wait once more.
  void OnCreate() override;
  /// The movement check, every kCheckEveryFrames frames from the first.
  void OnUpdate() override;
  /// Wakes the section for a ball or one of its own blocks.
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  /// Waits 0.35 s and one physics step, with no effect of its own: kept so
  /// the timing of a streamed-in section matches what the level was tuned on.
  engine::Routine SettleWait();
  /// Wakes every collected body.
  void WakeAll();
  bool collected_ = false;
};

}  // namespace game
