#pragma once
// The level's static events that areas below their owner subscribe to. An
// event lives here, below every subscriber, so that no subscriber includes the
// area that raises it; the owner keeps the event under its own name as a
// reference to the one here (TeleportWinObserver::OnEndingDestroyManagement is
// LevelEvents::OnEndingDestroyManagement). Each starts empty with every world.
#include "engine/core/Event.h"
#include "engine/core/Static.h"

namespace game {

struct LevelEvents {
  /// An ending's end scene is about to be created (0.4 s after its fade began):
  /// the run-time enemies remove themselves. Raised by TeleportWinObserver;
  /// subscribers add themselves when created and leave when destroyed.
  static engine::Static<engine::Event<>> OnEndingDestroyManagement;
  /// An ending's reset has begun: the level clocks go back to 9:59. Raised by
  /// TeleportWinObserver; the clocks subscribe while enabled.
  static engine::Static<engine::Event<>> OnTimerReset;
};

}  // namespace game
