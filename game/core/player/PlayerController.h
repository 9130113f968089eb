#pragma once
// The player's rig ("PlayerController", tagged "Player", in the boot scene,
// kept across the load of the game scene). Chooses the headset rig and input
// back end when created, snap-turns by 45 degrees and steps the launch speed
// every frame (order::kPlayerController, after the back end and the help
// card), places the player on teleports with five rotation policies, shakes
// the view on hits and recalibrates it to a destination's forward. The
// opening (PlayerOpening) and the speed step (SpeedStep) are collaborators
// of their own.
//
// Names used below: E is the centre-eye camera's transform, P its parent (the
// "TrackingSpace" on the Oculus rigs), R the platform rig object.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/player/PlayerOpening.h"

namespace game {

class CameraManager;
class Controls;

class PlayerController : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<PlayerController>& t);

  /// How TeleportTo treats rotation.
  enum class RotationType {
    NoRot = 0,               ///< position only
    RotDefault = 1,          ///< P = P x rotation
    RotReset = 2,            ///< P = rotation
    Recalibrate = 3,         ///< cancel the head's yaw, then as RotDefault
    RecalibratePlusSnap = 4  ///< R = rotation, less the last snapped head yaw
  };
  using timerReset = std::function<void()>;

  /// Degrees of one snap turn.
  static constexpr float kSnapAngle = 45.0f;
  /// Seconds a snap turn takes (plus one frame).
  static constexpr float kSnapSeconds = 0.08f;

  // Fields, in declaration order.
  /// The rig's animation state machine (the opening's camera move); enabled when created.
  engine::Handle<engine::anim::Animator> m_animator;
  /// The intro cutscene object ("IntroCutscene"), looked up by the opening.
  engine::Handle<engine::GameObject> IntroMan;
  /// The opening cutscene object ("OpeningCutscene"; its first child holds the cutscene).
  engine::Handle<engine::GameObject> OpeningCutscene;
  /// The tutorial card set ("TutorialCards"), hidden by the opening until its cutscene ends.
  engine::Handle<engine::GameObject> TutorialCards;
  /// The hand object "GoTrackedRemote", looked up when created.
  engine::Handle<engine::GameObject> PlayerHand;
  engine::Handle<CameraManager> m_CamManager;
  engine::Handle<Controls> m_Controls;
  engine::RoutineHandle slapCo;
  /// R's rotation before the shake that is running (kept across a second shake).
  engine::Quaternion initialSlapRotation;
  /// The rig and back end have been chosen; the boot controller waits for it.
  bool initialized = false;
  /// Turn lock-out left (seconds).
  float timeUntilRotation = 0.0f;
  /// A screen shake is running.
  bool slap = false;
  /// The opening cutscene's last half second has begun.
  bool ShouldFadeOut = false;
  /// Clock-reset notification; the level clock subscribes. Nothing raises it.
  static engine::Static<engine::Event<>> OnTimerReset;
  /// The head's yaw snapped to 0, 90, 180 or 270.
  float lastLookAtAngle = 0.0f;
  /// The intro objects; hidden by the next TeleportTo.
  engine::Handle<engine::GameObject> teleportTutorial;
  engine::RoutineHandle rotCo;

  /// Places the player (see RotationType). Safe in any per-frame call.
  void TeleportTo(engine::Vector3 position, engine::Quaternion rotation, RotationType type = RotationType::NoRot);
  /// Position only: no rotation, nothing hidden.
  void TeleportTo(engine::Transform* telepoint);
  /// Shakes R by power degrees and settles back. A shake during a shake stops
  /// the first and settles to the rotation from before the first one.
  void ScreenShake(float power);
  /// Requests a snap turn (ignored during the lock-out).
  void RotateInSpot(float angle);
  /// Recalibration routine: cancels the head's yaw on P (stopping a shake first).
  engine::Routine FixInnerCameraRotation(RotationType type = RotationType::RotDefault);
  /// Updates lastLookAtAngle from E's local yaw; called every frame.
  void CheckLastAimAtLocation();
  /// Part of the back-end choice: finds the camera manager and picks the rig.
  void SetCamera();
  /// Makes the rig's back end the live Controls::Instance and hands it its references.
  void SetControls();

  /// The opening: waits for the end of the boot, keeps the view black while it
  /// silences the level, shows the shooting gallery at "TeleportStart", plays
  /// the 26 s cutscene and hands over to play (the rig's PlayerOpening).
  /// Started by the load of the game scene (build index 1); its first step
  /// runs inside the start call. Runs once per run.
  engine::Routine Opening();
  /// The scene-loaded handler (subscribed when created): the game scene
  /// (build index 1) starts the opening, once; other indices are ignored. It
  /// checks "TeleportStart" first (missing or at the origin: an error, and the
  /// opening does not wait for the placement).
  void OnSceneLoaded(int buildIndex);
  /// The opening's moments reached so far, in seconds since the start
  /// ("gallery", "cutscene", "handOver", "play", "released"), and whether it
  /// runs; for the run's report. Each moment is also a timeline mark.
  void OpeningReport(nlohmann::json& out) const;

  /// Seconds of the opening cutscene.
  static constexpr float kCutsceneSeconds = PlayerOpening::kCutsceneSeconds;
  /// The game scene's build index; its load starts the opening.
  static constexpr int kGameSceneIndex = 1;

  // Operations no caller uses (kept for the touchpad-dial speed choice and tools).
  float GetRadialControl();
  void SlideToStart(engine::Vector3 position);
  engine::Routine MoveToStart(engine::Vector3 startPosition);
  /// x rounded to the nearest multiple of delX (x itself when delX <= 0).
  static float NearestRound(float x, float delX);
  void CheckForWarnings() {}

  /// The eye, its parent and the platform rig object (null when missing).
  engine::Transform* E() const;
  engine::Transform* P() const;
  engine::Transform* R() const;

 public:
  /// Keeps the rig across loads, chooses rig and back end, finds the hand and animator.
  void OnCreate() override;
  /// Head yaw window, lock-out, turning, speed step.
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  /// True when a turn was requested (the frame's step then ends).
  bool UpdateTurning();
  void UpdateSpeedStep();
  engine::Routine SnapTurn(float angle);
  engine::Routine Shake(float power);
  engine::EventToken sceneLoadedToken_ = 0;
  /// The running opening, or none.
  engine::RoutineHandle openingCo_;
  PlayerOpening opening_{*this};
};

}  // namespace game
