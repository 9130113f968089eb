#pragma once
// The projectile of the player's launcher and of the AI opponent. Created
// hidden and without contacts by the BallFactory; LaunchBall shows it, colours
// it by the speed step and sends it off without gravity. Gravity comes on at
// its first contact with something the game knows (a ball, an AI body, a
// block, a reset floor, the environment); the contact rules then damp it, give
// a hit "Cube" block its post-hit material with an impact sound, or stop a
// barely touched block. It fades out and removes itself when it idles on a
// reset floor, leaves the map box, or is told to; it is removed at once when
// it becomes implausibly fast.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/core/player/LaunchedBall.h"

namespace game {

class SectionAgent;

class Ball : public engine::Component, public LaunchedBall {
 public:
  /// Handler type of OnAgentCollided: the tower sections a ball touched (valid during the call).
  using AgentCollided = std::function<void(const std::vector<SectionAgent*>& agents)>;

  /// Impulse at or below which a block contact stops the block dead.
  static constexpr float minImpulse = 0.01f;
  /// A speed above this is implausible: the ball is removed at once.
  static constexpr float kSpeedLimit = 100.0f;

  // Fields, in declaration order.
  engine::Handle<engine::Rigidbody> m_rigidBody;
  /// Disabled when the ball is created, enabled by LaunchBall.
  engine::Handle<engine::render::Renderer> m_renderer;
  /// Disabled when the ball is created, enabled by LaunchBall.
  engine::Handle<engine::Collider> m_collider;
  /// The launch velocity, applied again on the next two physics steps.
  engine::Vector3 originalVelocity;
  /// Tower sections touched by a ball. Raised from a contact exit or by a moving
  /// section; handlers run at once and may subscribe or unsubscribe.
  static engine::Static<engine::Event<const std::vector<SectionAgent*>&>> OnAgentCollided;
  /// Seconds left before an idle ball fades out.
  float m_resetTimer = 0.0f;
  /// The ball idles on a reset floor and is being damped.
  bool m_resetFlag = false;
  /// Whose ball: 0 the player's, 1 one launched along a direction (the AI opponent's).
  int playerID = 0;
  /// The fade-and-destroy has started.
  bool m_fadeFlag = false;

  /// Shows and launches a created ball. player: toward ChestBeam::finalPosition
  /// (launchDirection unused), playerID 0; otherwise along launchDirection,
  /// playerID 1. A zero direction launches with zero velocity. colorID picks the
  /// speed-colour entry (white outside the tables). Safe in any per-frame call.
  void LaunchBall(engine::Vector3 launchDirection, float power, int colorID = 0, bool player = true);
  /// Starts the fade-and-destroy (once; later requests are ignored).
  void HandleDestroy() override;
  /// Raises OnAgentCollided with agent alone (a moving tower section calls it).
  static void ForceAgentCollided(SectionAgent* agent);
  /// Raises OnAgentCollided with the sections on obj and its ancestors (and the
  /// ancestors' once more); empty when there are none or obj is null.
  static void AddAgentToMapSnapshot(engine::GameObject* obj);
  /// The ball lies outside the map box (strict comparisons on every axis).
  bool CheckOutsideOfBounds() const;

  static void Reflect(engine::TypeBuilder<Ball>& b);

 public:
  /// Takes the body, renderer and collider; hides the ball and switches its contacts off.
  void OnCreate() override;
  /// Idle damping, the map box and the speed limit.
  void OnUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override;
  void OnCollisionStay(const engine::Collision& c) override;
  void OnCollisionExit(const engine::Collision& c) override;

 private:
  void HitBlock(const engine::Collision& c);
  engine::Routine HoldLaunchVelocity();
  engine::Routine HandledDestroy();
  void SetUseGravity(bool on);
};

}  // namespace game
