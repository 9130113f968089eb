#pragma once
// A teleport destination: a pointer target on its own scene object. While the
// pointer rests on it, or for 0.4 s after the pointer has left it, an Action
// press selects it: the firing gate closes, the view fades to black, the
// teleport sound plays, the point is announced to the whole level
// (OnTeleported) and 0.4 s later the rig is moved onto it and the gate opens.
// Every point hears every announcement: the selected point hides itself and
// starts what arriving means (a trap, the ambush countdown, the helipad win);
// the others show themselves within 12 m of it and hide otherwise.
//
// "TeleportStart" places the player on itself before its first frame; points
// that have not yet started by then keep their authored visibility, so the
// level lists "TeleportStart" last. Selection runs in the per-frame step (after
// the back end's pointer cast), the launcher decides later in the frame.
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/input/PointerIOBJ.h"
#include "game/core/player/PlacementPoint.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/LevelGates.h"

namespace game {

class LevelEnding;
class TrapTeleportHandler;

class TeleportPoint : public PointerIOBJ, public PlacementPoint {
 public:
  /// Handler type of OnTeleported: the selected (or placing) point.
  using TeleportEvent = std::function<void(TeleportPoint* point)>;

  /// Seconds a point stays selectable (and the launcher blocked) after the pointer left it,
  /// and seconds from a selection to the move.
  static constexpr float kLeaveGrace = 0.4f;
  static constexpr float kMoveDelay = 0.4f;
  /// The ambush zombie rises this far below the point.
  static constexpr float kAmbushDepth = 1.27f;
  /// Seconds between two spawn tries while the spawn box is blocked.
  static constexpr float kSpawnRetry = 0.2f;

  // Instance fields, in declaration order.
  /// The trap on the same object, taken before the first frame (none on most points).
  engine::Handle<TrapTeleportHandler> m_TrapHandler;
  /// The point's collider: the pointer finds the point through it.
  engine::Handle<engine::CapsuleCollider> m_collider;
  /// Handed to DataStorage::DisableMapPieces on arrival; authored.
  std::vector<engine::Handle<engine::GameObject>> disableObjects;
  /// Every renderer on the point's object and its children.
  std::vector<engine::Handle<engine::render::Renderer>> m_renderers;
  /// The first particle system on the point's object or its children.
  engine::Handle<engine::render::ParticleSystem> m_particleSystem;
  /// The win/lose observer on the same object ("TeleportEnd" only).
  engine::Handle<LevelEnding> winObserver;
  /// What this point's ambush countdown creates; authored.
  engine::TemplateRef AmbushZombieTemplate;
  /// The running ambush countdown, or none.
  engine::RoutineHandle AmbushCountdownCo;
  /// One idle period of the countdown (s); drawn anew on every arrival.
  float TimeUntilAmbush = 0.0f;
  /// Arriving here springs the trap of m_TrapHandler; authored.
  bool isTrap = false;
  /// The application is paused.
  bool isPaused = false;

  /// The countdown's state, for inspection: seconds left in the period and the
  /// spawn-test box's half extents (zero outside the spawn tries).
  float ambushSecondsLeft = 0.0f;
  engine::Vector3 ambushBoxHalfExtents;

  /// Raised when a point is selected, when the start point places the player and
  /// by TeleportToThis; handlers run before LastTeleport changes.
  static engine::Static<engine::Event<TeleportPoint*>> OnTeleported;
  /// The point most recently selected or placed with TeleportToThis; none at start.
  static engine::Static<engine::Handle<TeleportPoint>> LastTeleport;
  /// The pointer rests on a teleport point, or left one less than 0.4 s ago.
  static inline engine::Static<bool>& PointingAtTeleporter =
      LevelGates::PointingAtTeleporter;  // declared in core (LevelGates.h)
  /// Snap turning allowed; cleared by the level resets and set again 1.5 s later.
  static inline engine::Static<bool>& PostReset_CanRotate =
      LevelGates::PostReset_CanRotate;  // declared in core (LevelGates.h)

  /// Places the player on this point at once (no fade, no sound, no delay),
  /// raises OnTeleported with it, then makes it LastTeleport. A won
  /// "TeleportEnd" does not move the player. isFullReset is not used. Safe in
  /// any per-frame call.
  void TeleportToThis(PlayerController::RotationType rotType, bool isFullReset) override;
  /// Shown: collider and renderers on, particles playing.
  bool IsShown() const;

  // Hover calls from the pointer cast.
  /// Base enter, then PointingAtTeleporter. Clears the other points' leave grace.
  void OnPointerEnter() override;
  /// PointingAtTeleporter again. Clears the other points' leave grace.
  void OnPointerStay() override;
  /// Starts the 0.4 s leave grace instead of the base exit.
  void OnPointerExit() override;

  static void Reflect(engine::TypeBuilder<TeleportPoint>& b);

 public:
  /// The base step, then the win/lose observer on this object.
  void OnCreate() override;
  /// Finds the player rig, the trap, collider, renderers and particles; subscribes;
  /// "TeleportStart" places the player and announces itself.
  void OnStart() override;
  /// Selection.
  void OnUpdate() override;
  void OnApplicationPause(bool paused) override { isPaused = paused; }
  void OnDestroy() override;

 private:
  static PlayerController* Player();
  void TeleportPoint_OnTeleported(TeleportPoint* point);
  void Arrive();
  void SetShown(bool shown);
  void ClearOtherGraces();
  bool IsNamed(const char* name) const;
  engine::Routine DelayBallShotPrevention();
  engine::Routine DelayTeleMovement();
  engine::Routine AmbushCountdown();
  /// One spawn try; true when the zombie came (or cannot come).
  bool TrySpawnAmbush();

  engine::EventToken teleportToken_ = 0;
  bool ambushContinue_ = false;
  bool warnedNoTemplate_ = false;

  /// The player rig, found through the object tagged "Player" by the first point that needs it.
  static engine::Static<engine::Handle<PlayerController>> m_PlayerController;
  /// Every point that has been created and not destroyed (for the leave-grace rule).
  static engine::Static<std::vector<engine::Handle<TeleportPoint>>> allPoints_;
};

}  // namespace game
