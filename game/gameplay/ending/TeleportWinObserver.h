#pragma once
// The level's win/lose observer (one per game scene, on the "TeleportEnd"
// point; others find it by type). For now: the loss request that the game
// state and the launcher make, and the level-wide flag and events. The end
// views and resets come with the ending gameplay.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"

namespace game {

class TeleportWinObserver : public engine::Component {
 public:
  /// Why a run was lost; passed to HandleLose and shown by the loss screen.
  enum class LoseCondition : int { TIMEOUT = 0, BALLS = 1, LIVES = 2 };
  using EndingDestroyEvent = std::function<void()>;
  using timerReset = std::function<void()>;

  /// An ending is playing; the launcher does not fire.
  static engine::Static<bool> PlayingEndAnimation;
  /// An ending's end scene is about to be created.
  static engine::Static<engine::Event<>> OnEndingDestroyManagement;
  /// The clocks are set back at an ending's reset.
  static engine::Static<engine::Event<>> OnTimerReset;

  /// The end scene on show (empty while none shows); the level clock stops
  /// asking for the TIMEOUT loss once it is set. Written by the endings.
  engine::Handle<engine::GameObject> WinLoseAnimation;

  /// Starts the lose sequence for condition. Safe from any per-frame step.
  /// Until the endings are in, it only writes the information line
  /// "TeleportWinObserver: HandleLose <condition>".
  void HandleLose(LoseCondition condition);
  /// Starts the helipad win. Called by the "TeleportEnd" point once the level is
  /// won. Until the endings are in, it only writes "TeleportWinObserver: HandleWin".
  void HandleWin();
};

const char* ToString(TeleportWinObserver::LoseCondition c);

}  // namespace game
