/*
 * Holds a child task back with a countdown that moves only when CanExecute is asked.
 */
#include "game/gameplay/ai/CheckCooldown.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

using engine::bt::TaskStatus;

bool CheckCooldown::CanExecute() {
  if (executionStatus != TaskStatus::Inactive && executionStatus != TaskStatus::Running) return false;
  if (!timer.bound()) return false;
  // A timer of 0.01 with a 0.02 second frame drops to -0.01 and still refuses; the next ask
  // passes.
  if (timer->value >= 0) {
    timer->value -= engine::Time::DeltaTime();
    return false;
  }
  timer->value = engine::Random::Range(MinMax_ShotTimer.x, MinMax_ShotTimer.y);
  return true;
}

}  // namespace game
