#pragma once
// The floating low-ammunition and low-lives warnings: a counter with the
// number left floats up in front of the player, balls to the right, lives to
// the left. Each kind has its queue; the warning on show stays at the head
// until its counter's animation reports "Finished". Lives under the player rig
// in the boot scene, so that the launcher, created with the rig, finds it by type.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/hud/WarningType.h"

namespace game {

class PlayerController;

class BallLivesWarningManager : public CounterWarnings {
 public:
  /// Pending warnings, oldest first.
  std::vector<Warning> m_ballsQueue;
  std::vector<Warning> m_LivesQueue;
  /// The two floating counters, each with an animator; authored.
  engine::Handle<engine::GameObject> m_BallCounterOBJ;
  engine::Handle<engine::GameObject> m_LivesCounterOBJ;
  /// Entry i shows the number i; authored.
  std::vector<engine::Handle<engine::render::Renderer>> BallsRemainingMeshes;
  std::vector<engine::Handle<engine::render::Renderer>> LivesRemainingMeshes;
  /// The player's head (the camera manager's centre eye), taken when the manager wakes.
  engine::Handle<engine::Transform> m_PlayerLookCam;
  /// The player rig, found by type when the manager wakes.
  engine::Handle<PlayerController> m_PlayerController;
  /// The counters' animators; disabled when the manager wakes.
  engine::Handle<engine::anim::Animator> m_BallsAnimator;
  engine::Handle<engine::anim::Animator> m_LivesAnimator;
  /// A warning has just been placed and its animation is to start.
  bool m_BallCounterMoveUp = false;
  bool m_LivesCounterMoveUp = false;
  /// The counter is free for the next warning.
  bool m_BallCounterReady = true;
  bool m_LivesCounterReady = true;

  /// Appends {type, value} to the queue of its kind; any other type is ignored.
  /// Safe from any per-frame step.
  void IssueWarning(WarningType type, int value) override;
  /// Empties both queues (lives first); a warning on show finishes its
  /// animation and then removes nothing. Safe at any time (the level reset).
  void ClearQueues();

  /// Takes the centre eye, the rig and the counters' animators (switched off).
  void OnCreate() override;
  /// Subscribes ClearQueues to both level resets (NestedTowerHandler::OnClearWarnings).
  void OnEnable() override;
  /// Drops the subscription made in OnEnable.
  void OnDisable() override;
  /// Each frame: shows the next warning of a free counter, then runs the counters.
  void OnUpdate() override;

  static void Reflect(engine::TypeBuilder<BallLivesWarningManager>& t);

 private:
  // One kind's counter, seen through the fields of its kind.
  struct Counter {
    WarningType type;
    std::vector<Warning>& queue;
    std::vector<engine::Handle<engine::render::Renderer>>& meshes;
    engine::GameObject* object;
    engine::anim::Animator* animator;
    bool& moveUp;
    bool& ready;
    bool& showingHead;
  };
  Counter Balls();
  Counter Lives();
  void Play(Counter c);
  void Move(Counter c);
  void Place(Counter c) const;

  engine::EventToken resetToken_ = 0;
  // The head of the queue is the warning on show. ClearQueues drops it, and
  // the animation's end must then not remove a warning queued after it that
  // was never shown.
  bool ballsShowingHead_ = false;
  bool livesShowingHead_ = false;
};

}  // namespace game
