#pragma once
// The pixie that a knocked-down human figure releases. Created tiny with its
// collider off (on again 0.6 s later); Spawn starts it: it grows to full size,
// rises above the spot (half the distance to the player rig, 2 to 60 m),
// homes in on a point half a metre below the rig, moans once within 20 m, and
// once within 1 m of the rig flies straight on until it leaves the map box
// (below its floor or outside its x range). An ending start removes it, and
// so do the level reset and a ball (through the contact relay on its template).
// A gallery human's pixie (Spawn with true) only moves 0.4 m up and waits.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/gameplay/figures/IReleasedPixie.h"

namespace game {

class PlayerController;

/// Where an ambush pixie is in its flight, as the report names it.
enum class AmbushPixieStage { Shrunken, Rising, Homing, Passing };
const char* ToString(AmbushPixieStage s);

class AmbushPixieAI : public engine::Component, public IReleasedPixie {
 public:
  /// The rise is half the distance to the rig, held within these bounds (m).
  static constexpr float kMinRise = 2.0f;
  static constexpr float kMaxRise = 60.0f;
  /// The flight speed factor is a tenth of the distance, held within these bounds.
  static constexpr float kMinFlySpeed = 8.0f;
  static constexpr float kMaxFlySpeed = 20.0f;
  /// Within this distance of the ascent point the rise ends (m).
  static constexpr float kAscentReached = 0.4f;
  /// Within this distance of the rig the pixie has reached the player (m).
  static constexpr float kReachedPlayer = 1.0f;
  /// The moan plays the first time the homing pixie is nearer than this (m).
  static constexpr float kMoanDistance = 20.0f;
  /// How fast the direction turns toward the player (per second of the blend).
  static constexpr float kTurnRate = 7.0f;
  /// How fast the pixie grows (scale units per second).
  static constexpr float kGrowRate = 5.0f;
  /// The collider stays off this long after creation (s).
  static constexpr float kColliderDelay = 0.6f;
  /// The spawn sound starts this long after Spawn (s).
  static constexpr float kSpawnSoundDelay = 0.25f;
  /// A gallery pixie is lifted this much by Spawn (m).
  static constexpr float kTutorialLift = 0.4f;

  // Fields, in declaration order.
  /// The player rig; found by Spawn.
  engine::Handle<PlayerController> m_playerController;
  /// The point the pixie rises to; set by Spawn.
  engine::Vector3 initialAscentionLocation{};
  /// The full size: the local scale when created (a gallery pixie's Spawn sets 0.35).
  engine::Vector3 initialScaleAmount{1, 1, 1};
  /// The size at creation; authored.
  engine::Vector3 shrunkenScaleAmount{0.05f, 0.05f, 0.05f};
  /// The flight direction (not always of unit length).
  engine::Vector3 currentDirection{};
  /// Played once, when the homing pixie first comes within 20 m of the rig; authored.
  engine::Handle<engine::AudioSource> moanAudioSource;
  /// Played 0.25 s after Spawn; authored.
  engine::Handle<engine::AudioSource> spawnAudioSource;
  /// The flight speed factor; Spawn replaces it.
  float flySpeed = 3.5f;
  /// Rising to initialAscentionLocation.
  bool ascending = false;
  /// The per-frame step runs (set by Spawn, except for a gallery pixie).
  bool spawned = false;
  /// The pixie has reached the player and flies straight on.
  bool movementFinalized = false;
  /// Released by a gallery figure.
  bool tutorialPixie = false;
  /// The moan has been played.
  bool playing = false;
  /// Also remove the passing pixie above the map box or outside its z range; off by
  /// default (only the floor and the x range count, so one passing upward stays).
  bool removeOutsideFullMapBox = false;

  /// Starts the pixie (see the file comment). Call it once, right after creating
  /// the pixie. Without a PlayerController in the scene it warns and stays unspawned.
  void Spawn(bool isTutorial) override;
  /// Handler of TeleportWinObserver::OnEndingDestroyManagement: destroys the pixie's object.
  void TeleportWinObserver_OnEndingDestroyManagement();
  /// The growth half of the per-frame step.
  void HandleScale();
  /// The direction, move, facing and bounds half of the per-frame step.
  void HandlePathMovement();
  /// Where the pixie is in its flight.
  AmbushPixieStage Stage() const;

  /// Keeps the full size, shrinks, subscribes to the ending, switches the collider off for 0.6 s.
  void OnCreate() override;
  /// Once spawned: HandleScale, then HandlePathMovement.
  void OnUpdate() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<AmbushPixieAI>& t);

 private:
  engine::Vector3 RigPosition() const;
  bool OutsideMapBox(engine::Vector3 p) const;
  engine::Routine ColliderDelay();

  engine::EventToken endingToken_{};
  bool subscribed_ = false;
};

}  // namespace game
