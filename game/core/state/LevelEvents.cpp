/*
 * Defines the single shared instance of each event that LevelEvents declares.
 */
#include "game/core/state/LevelEvents.h"

namespace game {

engine::Static<engine::Event<>> LevelEvents::OnEndingDestroyManagement;
engine::Static<engine::Event<>> LevelEvents::OnTimerReset;

}  // namespace game
