#pragma once
// The one owner of the level's block towers, on the root of the block
// hierarchy beside its UndoSystem. When created it takes the baseline (every
// block's pose, the section agents, the figures). In play it streams the
// sections after every teleport announcement (near on, far off), hands a
// changed block mass to the sections, and performs the two in-place resets:
// the ending's (ResetBlocksUI) and the full one (DelayReset), which also puts
// the player on the start point, hides the end rings and raises OnTimerReset.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Static.h"
#include "engine/core/Transform.h"
#include "game/core/state/MapSnapshot.h"
#include "game/core/state/PhysicMaterialRef.h"

namespace game {

class GiantZombie_AI;
class Pickup;
class SectionAgent;
class TeleportPoint;
class LevelEnding;
class UndoSystem;

class NestedTowerHandler : public engine::Component {
 public:
  /// Handler type of OnTimerReset (no arguments).
  using timerReset = std::function<void()>;
  /// Settle passes per second (the wait between passes is its inverse).
  static constexpr float numSettleUpdatesPerSecond = 10.0f;
  /// Factor applied to the blocks' velocities in each settle pass.
  static constexpr float settlePercentage = 0.25f;
  /// Seconds between a teleport announcement and the streaming of the sections.
  static constexpr float kStreamDelay = 0.35f;
  /// Streaming radii (m) and the distance from the level's centre that picks the larger.
  static constexpr float kNearRadius = 28.0f;
  static constexpr float kFarRadius = 33.0f;
  static constexpr float kFarPointDistance = 16.0f;
  /// ChangeLevel's id that puts the player on the start point and selects level 0.
  static constexpr int kRestartLevel = -999;

  // Fields, in declaration order.
  /// The undo store on this object, taken when the handler is created.
  engine::Handle<UndoSystem> m_undoSystem;
  /// Authored: the parents whose direct children are the tower sections.
  std::vector<engine::Handle<engine::Transform>> LevelParents;
  /// The sections, children of LevelParents in order; filled when created.
  std::vector<engine::Handle<engine::Transform>> Structures;
  /// Every active pickup when created. Weak: the opening strips some.
  std::vector<engine::Handle<Pickup>> Quarters;
  /// Every giant zombie on an active object when created; the level reset revives them.
  std::vector<engine::Handle<GiantZombie_AI>> giantZombieAIs;
  /// The root of the baseline walk: this transform; ChangeLevel replaces it.
  engine::Handle<engine::Transform> BlockParent;
  /// The level index of ChangeLevel; 0 when created.
  int CurrentLevel = 0;
  /// "PlayerController" and its two end rings.
  engine::Handle<engine::GameObject> Player;
  engine::Handle<engine::GameObject> GameOver;
  engine::Handle<engine::GameObject> YouWin;
  /// The level's win/lose observer; none in a scene without one.
  engine::Handle<LevelEnding> winObserver;
  /// Raised by the full reset; the level clocks and figures subscribe while enabled.
  static engine::Static<engine::Event<>> OnTimerReset;
  /// Raised by both resets once the counters are refilled and the clocks run
  /// again, before the blocks go back: the warnings queued for the old counts
  /// are dropped. The warning manager (above this area) subscribes while
  /// enabled; the towers never include it.
  static engine::Static<engine::Event<>> OnClearWarnings;

  /// The ending's reset: with playFade the black fade first; then the level
  /// reset. The ending calls it with false and lifts its own fade.
  void ResetBlocksUI(bool playFade);
  /// Starts the full reset (fade, level reset 0.3 s later, start point,
  /// turning blocked, OnTimerReset, keys and shield, rings hidden).
  void DelayReset();
  /// The level reset; nothing when isFullReset is false. Safe in any per-frame call.
  void ResetBlockPositions(bool isFullReset);
  /// Selects which LevelParents entries are active; an id out of range is
  /// logged and changes nothing; kRestartLevel restarts at level 0.
  void ChangeLevel(int id);
  /// Appends a snapshot of the blocks below BlockParent to the undo store.
  void RegisterSnapshot();
  /// Gives every cube of map with a box collider mat, when parent is BlockParent.
  void ChangeMaterial(const MapSnapshot& map, engine::Transform* parent, const PhysicMaterialRef& mat);
  /// Starts the streaming pass for point. Subscribed to TeleportPoint::OnTeleported.
  void TeleportPoint_OnTeleported(TeleportPoint* point);
  /// Passes the agents to the undo store. Subscribed to Ball::OnAgentCollided while enabled.
  void NestedTowerHandler_OnAgentCollided(const std::vector<SectionAgent*>& agent);
  /// The streaming radius for a point at worldPosition.
  static float StreamRadius(engine::Vector3 worldPosition);

  static void Reflect(engine::TypeBuilder<NestedTowerHandler>& t);

 public:
  /// Takes the baseline and the level's references; subscribes to the teleports.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  /// The Space-key reset (scenes without an observer) and the mass hand-over.
  void OnUpdate() override;
  /// Leaves the teleport announcement, which would otherwise call a freed handler.
  void OnDestroy() override;

 private:
  engine::Routine DelayedPartisanSetting(engine::Handle<TeleportPoint> point);
  engine::Routine DelayedReset();
  engine::Routine Settle(MapSnapshot map);
  void RestoreBlocks(const MapSnapshot& map);
  engine::EventToken teleportToken_ = 0;
  engine::EventToken agentToken_ = 0;
};

}  // namespace game
