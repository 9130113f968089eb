#include "game/gameplay/balls/BallLauncher.h"

namespace game {

engine::Static<bool> BallLauncher::CanFire{true};
engine::Static<bool> BallLauncher::BallShotThisFrame{false};

}  // namespace game
