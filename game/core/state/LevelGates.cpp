/*
 * Defines the gate flags with the values each world starts from.
 */
#include "game/core/state/LevelGates.h"

namespace game {

engine::Static<bool> LevelGates::PlayingEndAnimation{false};
engine::Static<bool> LevelGates::ShowingTutorialCard{false};
// Permissions such as this one start true, so nothing is blocked until some code shuts them.
engine::Static<bool> LevelGates::CanShowTutorialCard{true};
engine::Static<bool> LevelGates::closedThisFrame{false};
engine::Static<bool> LevelGates::PointingAtTeleporter{false};
engine::Static<bool> LevelGates::PostReset_CanRotate{true};
engine::Static<bool> LevelGates::CanFire{true};
engine::Static<bool> LevelGates::TutorialFinished{false};

}  // namespace game
