#pragma once
// The level's win/lose observer: one per game scene, on the "TeleportEnd"
// point; callers find it by type. It plays all five endings (the helipad win,
// the slayer win and the TIMEOUT, BALLS and LIVES losses): black fade, an end
// scene created from a template in front of the player, the level clocks
// paused, an end view of 12 s (helipad) or 10 s that Action or Back skips, the
// fade held black, and then the level reset in place: the player back on
// "TeleportStart", the towers, figures and counters restored through the
// tower handler, the clocks running again from 9:59, 3 lives and 25 balls.
//
// Every ending is one routine owned by the observer; the guard
// PlayingEndAnimation is set in its first step, inside the call that starts
// it, so two requests in one frame start one ending.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Static.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/effects/CamEffect.h"
#include "game/core/state/LevelEnding.h"
#include "game/core/state/LevelEvents.h"
#include "game/core/state/LevelGates.h"

namespace game {

class Controls;
class PlayerController;
class timer;

class TeleportWinObserver : public LevelEnding {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<TeleportWinObserver>& t);

  /// Why a run was lost (declared in core, LevelEnding.h).
  using LoseCondition = game::LoseCondition;
  using EndingDestroyEvent = std::function<void()>;
  using timerReset = std::function<void()>;

  /// Zombies down that start the slayer win, and the most that may stay down
  /// once its reset has run (so it does not start again at once).
  static constexpr int kSlayerCount = 97;
  /// Seconds of black fade before the end scene is created (the move delay too).
  static constexpr float kBlackoutSeconds = 0.4f;
  /// Lengths of the end view: the helipad win, every other ending.
  static constexpr float kChopperViewSeconds = 12.0f;
  static constexpr float kEndViewSeconds = 10.0f;
  /// After the end view: fade rising, then held black, then the reset.
  static constexpr float kFadeRiseSeconds = 0.1f;
  static constexpr float kFadeHoldSeconds = 0.6f;
  /// Seconds from the reset placement to the towers' restore.
  static constexpr float kResetDelaySeconds = 0.4f;
  /// The lose and slayer scenes stand at this height, whatever the point's.
  static constexpr float kLoseViewHeight = -0.141f;

  /// Where a lose or slayer scene is created.
  struct Placement {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };

  // Fields, in declaration order.
  /// The player rig, through the object tagged "Player"; taken when created.
  engine::Handle<PlayerController> m_PlayerController;
  /// The end scene of the running ending; none outside endings. The level
  /// clock asks for the TIMEOUT loss only while it is none.
  engine::Handle<engine::GameObject> WinLoseAnimation;
  /// The end scenes (helicopter, lose with its LossConditions, slayer); authored.
  engine::TemplateRef WinAnimation;
  engine::TemplateRef LoseAnimation;
  engine::TemplateRef SlayerAnimation;
  /// Where the helicopter scene is created; authored.
  engine::Handle<engine::Transform> WinAnimationLocation;
  /// The lose scene's origin mark; only its offset from LoseCameraTransform counts; authored.
  engine::Handle<engine::Transform> LoseAnimationLocation;
  /// Where the rig stands for the helipad end view; authored.
  engine::Handle<engine::Transform> WinCameraTransform;
  /// The lose scene's viewer mark; authored.
  engine::Handle<engine::Transform> LoseCameraTransform;
  /// The hand object of the live back end's family; found when created.
  engine::Handle<engine::GameObject> PlayerHand;
  /// The music object "AudioSource"; found when created.
  engine::Handle<engine::GameObject> AudioBackground;
  /// Switched off for the helipad end view, and for the lose and slayer end
  /// views; authored. Entries that are gone are skipped.
  std::vector<engine::Handle<engine::GameObject>> Win_ObjectsToDisable;
  std::vector<engine::Handle<engine::GameObject>> Lose_ObjectsToDisable;
  /// An ending is playing: the launcher, the teleport points, the ambush
  /// countdown and the tower handler's test key hold still.
  static inline engine::Static<bool>& PlayingEndAnimation =
      LevelGates::PlayingEndAnimation;  // declared in core (LevelGates.h)
  /// The running ending is the helipad win (the longer end view).
  bool IsChopperVictory = false;
  /// Raised when an ending's end scene is about to be created, 0.4 s after its fade began.
  static inline engine::Static<engine::Event<>>& OnEndingDestroyManagement =
      LevelEvents::OnEndingDestroyManagement;  // declared in core (LevelEvents.h)
  /// The back end whose Action and Back skip the end view: the live one,
  /// read each time it is needed (none means the view cannot be skipped).
  engine::Handle<Controls> m_controls;
  /// Raised at every ending's reset: the level clocks go back to 9:59.
  static inline engine::Static<engine::Event<>>& OnTimerReset =
      LevelEvents::OnTimerReset;  // declared in core (LevelEvents.h)
  /// The level clocks found by the last pause or resume.
  std::vector<engine::Handle<timer>> timerClocks;

  /// Starts the helipad win unless an ending is playing. Called by the won
  /// "TeleportEnd" point; safe from any per-frame step. Writes the line
  /// "TeleportWinObserver: HandleWin".
  void HandleWin() override;
  /// Starts the loss for condition unless an ending is playing. Called by the
  /// launcher (BALLS), the game state (LIVES) and the level clock (TIMEOUT),
  /// which may ask every frame; safe from any per-frame or contact call.
  /// Writes "TeleportWinObserver: HandleLose <condition>" for every request.
  void HandleLose(LoseCondition condition) override;
  /// WinLoseAnimation is set.
  bool endSceneShown() const override { return static_cast<bool>(WinLoseAnimation); }
  /// Starts the slayer win unless an ending is playing (the per-frame step
  /// starts it by itself at 97 zombies down).
  void HandleSlayerWin();
  /// Switches the helipad list (isWin) or the lose list off / on again.
  void DisableObjectList(bool isWin);
  void EnableObjectList(bool isWin);

  /// The lose-view placement: the scene stands at point's horizontal
  /// position, at kLoseViewHeight, plus the marks' offset (viewerMark -
  /// originMark) turned to the player's view yaw (the yaw of headParent plus
  /// the head's local yaw), and faces the player (180 degrees + view yaw).
  static Placement LoseViewPlacement(engine::Quaternion headParent, engine::Quaternion headLocal,
                                     engine::Vector3 viewerMark, engine::Vector3 originMark, engine::Vector3 point);
  /// The hand object's name for the live back end's class (none: the Daydream name).
  static const char* HandObjectName(const Controls* live);

 public:
  /// Finds the rig, the hand object and the music object.
  void OnCreate() override;
  /// Starts the slayer win at 97 zombies down while no ending plays.
  void OnUpdate() override;

 private:
  engine::Routine HandleWinCo();
  engine::Routine HandleLoseCo(LoseCondition condition);
  engine::Routine HandleSlayerWinCo();
  engine::Routine HandleFinalCutscene();
  engine::Routine DelayTeleMovement(bool isWin);
  engine::Routine DelayReset();

  void PlayEffect(CamEffect effect);
  void RaiseEndingDestroy();
  void SetMusic(bool on);
  void SetHand(bool on);
  void PauseClocks(bool paused);
  void RememberHeadParent();
  void CreateLoseView(const engine::TemplateRef& scene);
  // The end scene's creation after the blackout, shared by the losses and the
  // slayer win: the scene at the lose mark, the reason when there is one, the
  // level silenced and the end view started.
  void ShowLoseView(const engine::TemplateRef& scene, const LoseCondition* condition);
  void RestoreTrackingSpace();
  bool SkipPressed();

  // The head parent's world rotation, remembered when a loss or slayer win fades.
  engine::Quaternion headParentRotation_;
  // The helipad win turns the tracking space (the rig's TeleportTo multiplies
  // it), while the reset placement turns only the platform rig; the local
  // rotation from before the win is put back at the reset so the win's turn
  // does not stay in the view and add up over later wins.
  engine::Handle<engine::Transform> turnedTrackingSpace_;
  engine::Quaternion trackingSpaceBeforeWin_;
};

}  // namespace game
