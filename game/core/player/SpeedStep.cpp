/*
 * Turns the speed inputs of the back end into moves of the game state's speed step and has the
 * launch speed recomputed from it.
 */
#include "game/core/player/SpeedStep.h"

#include "game/core/input/Controls.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/Design_Constants.h"

namespace game {

// With 5 steps, 4 + 1 gives 0 and 0 - 1 gives 4.
int SpeedStep::Wrapped(int step, int delta, int count) {
  step += delta;
  if (step >= count) return 0;
  if (step < 0) return count - 1;
  return step;
}

void SpeedStep::Update(Controls* controls, DataStorage* ds) {
  if (!controls || !ds) return;
  // All three are asked first: each query may consume the back end's input.
  const bool changed = controls->SpeedChanged();
  const bool up = controls->SpeedIncreased();
  const bool down = controls->SpeedDecreased();
  const int n = static_cast<int>(Design_Constants::VELOCITY_PERCENTAGE_VALUES.get().size());
  if (changed && Design_Constants::USE_SINGLE_CLICK_SPEED_CHANGE)
    ds->currentSpeedIterator = Wrapped(ds->currentSpeedIterator, 1, n);
  // Each input moves the step by itself, so up and down in the same frame cancel out.
  if (up) ds->currentSpeedIterator = Wrapped(ds->currentSpeedIterator, 1, n);
  if (down) ds->currentSpeedIterator = Wrapped(ds->currentSpeedIterator, -1, n);
  if (changed || up || down) ds->SetBallVelocity();
}

}  // namespace game
