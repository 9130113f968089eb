#pragma once
// A zombie or human figure standing on the towers. It counts itself into the
// game state when it wakes, remembers whose ball touched it last, and late in
// every frame decides whether it has been knocked down: tilted and spinning
// (the tilt test) or moving fast (the fast test). A knocked-down zombie earns a
// coin and lowers the standing zombies; a knocked-down human ("Good" in its
// name) costs 3 coins and a life with the damage flash and releases a pixie;
// the win figure ("Tavul") shows the win display. Gallery figures
// (m_tutorialToken) fall like the others but leave the counters alone.
// Created after the game state (the default priority is above
// order::kDataStorage), which must exist when figures wake and fall.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/state/CountedFigure.h"
#include "game/gameplay/figures/CharacterMineralLevel.h"

namespace game {

class DataStorage;

class CharacterBehavior : public CountedFigure {
 public:
  /// Seconds from a very hard ball hit to the pedestal collider's switch-on.
  static constexpr float PEDESTAL_CHEAT_TIMER = 0.28f;
  /// A ball hit faster than this starts the pedestal timer.
  static constexpr float kHardHitSpeed = 30.0f;
  /// Up-axis dot product below which a figure counts as tilted (about 41.4 degrees).
  static constexpr float kTiltDot = 0.75f;
  static constexpr float kFallSpeed = 2.0f;
  static constexpr float kFlungSpeed = 6.0f;

  // Fields, in declaration order.
  engine::Handle<engine::Rigidbody> m_rigidbody;
  /// The pedestal collider, switched on by the pedestal timer; authored.
  engine::Handle<engine::BoxCollider> m_Pedestal;
  /// Played on the knock-down; authored, may be empty.
  engine::Handle<engine::render::ParticleSystem> OnDeathParticle;
  /// Played with it for figures outside the gallery; authored.
  engine::Handle<engine::render::ParticleSystem> ScoreboardParticle;
  /// The win display that the win figure switches on; authored.
  engine::Handle<engine::GameObject> YouWin;
  /// Pedestal timer (s); 0 when idle.
  float m_pedestalRemovalTimer = 0.0f;
  /// The figure's class; None by default.
  CharacterMineralLevel m_mineralLevel = CharacterMineralLevel::None;
  /// A ball hit the figure faster than 30 since the last late step.
  bool m_HitEvent = false;
  /// Knocked down; restored by the level reset.
  bool m_knockedDown = false;
  /// A shooting-gallery figure, never counted; authored.
  bool m_tutorialToken = false;
  /// The win figure; authored.
  bool AmTavul = false;
  /// Whose ball touched it last: 0 the player's, 1 the AI opponent's, -1 none yet.
  int lastBallPlayerID = -1;

  /// True while the figure stands (the setter of the original does nothing).
  bool canRaycast() const { return !m_knockedDown; }
  /// m_knockedDown and m_tutorialToken, for the game state's count.
  bool knockedDown() const override { return m_knockedDown; }
  bool tutorialToken() const override { return m_tutorialToken; }
  /// Plays the knock-down voice by the figure's name (zombie or human, female or male).
  void PlayRelevantSFX();
  /// Raised when a gallery human releases its pixie, with the pixie's object, right after
  /// the pixie spawned (inside the knock-down's late step). The gallery stands above this
  /// area: it subscribes while enabled and lists the pixie among its targets then.
  static engine::Static<engine::Event<engine::GameObject*>> OnTutorialPixieReleased;
  /// Called by the level reset beside m_knockedDown: the pedestal goes back to how the
  /// scene authored it and a pending hit or timer is dropped. Safe at any time after
  /// OnCreate.
  void RestorePedestal();

  static void Reflect(engine::TypeBuilder<CharacterBehavior>& b);

 public:
  /// Takes the body, settles the class, counts the figure into the game state.
  void OnCreate() override;
  /// The pedestal timer, then the knock-down test.
  void OnLateUpdate() override;
  void OnCollisionEnter(const engine::Collision& c) override;

 private:
  bool IsZombie() const;
  /// Whether the scene built the pedestal switched on (read at OnCreate).
  bool pedestalAuthoredOn_ = false;
  void KnockDown(DataStorage* ds, bool tiltFired);
  /// The outcome of a non-zombie figure; true when it was the win figure (the step ends).
  bool WinFigureOutcome(bool tiltFired);
  void HumanOutcome(DataStorage* ds, bool tiltFired);
  void ReleasePixie(DataStorage* ds);
  void ReleaseTutorialPixie(DataStorage* ds);
};

}  // namespace game
