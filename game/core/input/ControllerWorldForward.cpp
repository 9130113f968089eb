/*
 * Copies the carrying object's forward direction into a shared static on every update.
 */
#include "game/core/input/ControllerWorldForward.h"

#include "engine/core/Transform.h"

namespace game {

engine::Static<engine::Vector3> ControllerWorldForward::WORLD_FWD{engine::Vector3::zero()};

void ControllerWorldForward::OnUpdate() { WORLD_FWD = transform()->forward(); }

}  // namespace game
