#include "game/core/input/ChestBeam.h"

#include "engine/core/Transform.h"
#include "game/core/input/ControllerWorldForward.h"

namespace game {

engine::Static<engine::Vector3> ChestBeam::finalPosition{engine::Vector3::zero()};

// The editor's magenta debug line has no counterpart here: nothing shows it.
void ChestBeam::OnUpdate() {
  finalPosition = transform()->position() + ControllerWorldForward::WORLD_FWD.get() * kAimDistance;
}

}  // namespace game
