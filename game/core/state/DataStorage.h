#pragma once
// The game-state blackboard of the level: counters, launch speed, the
// scene-authored resources (clip lists per sound type, physic materials,
// pixie templates, speed-colour tables) and the one way the player is hurt.
// One per game scene; reached through DataStorage::instance, which stays
// none while only the boot scene is loaded, so boot-scene readers must
// allow for that.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/core/Template.h"
#include "game/core/state/ColorTable.h"
#include "game/core/state/PhysicMaterialRef.h"

namespace engine {
class AudioSource;
}

namespace game {

class PlayerController;
class CountedFigure;
class CounterWarnings;

using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

class DataStorage : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<DataStorage>& t);

  /// The registered game state; none until the game scene has loaded.
  static engine::Static<engine::Handle<DataStorage>> instance;
  /// The boot sequence has ended (set once, by the boot controller).
  static engine::Static<bool> SPLASHES_DONE;

  // Instance fields, in declaration order (the scene may author those
  // registered as fields; the others are set by code).
  std::vector<engine::Handle<CountedFigure>> zombiesInScene;
  ClipList SFX_Impact_Soft;
  ClipList SFX_Impact_Normal;
  ClipList SFX_Impact_Reverb;
  ClipList SFX_Player_Damage;
  ClipList SFX_Zombie_Rise;
  ClipList SFX_Zombie_Groan;
  ClipList SFX_Zombie_Attack;
  ClipList SFX_Camera_Rotate;
  ClipList SFX_Teleport;
  ClipList SFX_Bullet_Pickup;
  ClipList SFX_Life_Pickup;
  ClipList SFX_Pickup;
  ClipList SFX_Token_Zombie;
  ClipList SFX_Token_Zombie_Female;
  ClipList SFX_Token_Human_Male;
  ClipList SFX_Token_Human_Female;
  ClipList SFX_Bounce_Ball;
  ClipList SFX_Bounce_Pickup;
  engine::TemplateRef AmbushPixie_Template;
  engine::TemplateRef AmbushPixieTut_Template;
  engine::Handle<PlayerController> playerController;
  engine::Handle<CounterWarnings> m_warningManager;
  engine::Handle<engine::AudioSource> PlayerController_AudSource;
  PhysicMaterialRef PreHit_PhyMat;
  PhysicMaterialRef PostHit_PhyMat;
  PhysicMaterialRef Ball_PhyMat;
  PhysicMaterialRef Ground_PhyMat;
  ColorTable BALL_VELOCITY_COLORS = MakeColorTable(std::vector<engine::Color>(4));
  ColorTable BALL_VELOCITY_RIM_COLORS = MakeColorTable(std::vector<engine::Color>(4));
  float Ball_Velocity = 8.6f;
  float Ball_Mass = 0.015f;
  float Block_Mass = 0.011f;
  int currentSpeedIterator = 2;
  int Coins = 0;
  int BadGuysRemaining = 0;
  int GoodGuysRemaining = 0;
  int Balls = 25;
  int Lives = 3;
  int Undos = 10;
  int BadGuysMaxValue = 0;
  int GoodGuysMaxValue = 0;
  int CopperGuysRemaining = 0;
  int JadeGuysRemaining = 0;
  int CrystalGuysRemaining = 0;
  int AmbushZombieBonus = 0;
  int TutHeartCount = 0;
  /// Despite its name: knocked-down non-tutorial zombie figures, recounted every fourth frame.
  int badGuysCountedRemaining = 0;
  bool HasCopper = false;
  bool HasJade = false;
  bool HasCrystal = false;
  bool massUpdated = false;
  bool GameWon = false;
  /// Frames left until the next recount.
  int updateIteration = 4;

  /// Knocked-down zombies needed for the win flag.
  static constexpr int kZombiesToWin = 80;
  /// Degrees of the screen shake a hurt gives.
  static constexpr float kHurtShakePower = 6.0f;

  /// Hurts the player: lives, balls, and optionally the damage flash, the hurt
  /// sound and a screen shake. With too few lives left it starts the LIVES loss
  /// instead and changes nothing. Safe in any per-frame or contact call.
  void DamagePlayer(int LostLives, int balls_lost, bool showDamage = false, bool playAudio = false,
                    bool screenShake = false);
  /// Ball_Velocity = CalculateVelocityFromPercent of the current step's
  /// percentage (a step outside the table reads its nearest end).
  void SetBallVelocity();
  /// percent / 100 x 33 + 2.
  static float CalculateVelocityFromPercent(float percent);
  /// Re-allows snap turning 1.5 s from now (the caller blocks it first).
  void PostResetRotationBlocker();
  /// Kept for the teleport handling, which calls it; it does nothing.
  void DisableMapPieces(const std::vector<engine::Handle<engine::GameObject>>& pieces);

 public:
  /// Registers the game state (a second one destroys its own object), finds its
  /// partners, publishes the colour tables, collects the zombie figures once.
  void OnCreate() override;
  /// Recount every fourth frame, track the maxima, rewrite GameWon.
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void CheckAuthoredValues();
  void RecountKnockedDownZombies();
  engine::Routine RotationBlockerRoutine();
};

}  // namespace game
