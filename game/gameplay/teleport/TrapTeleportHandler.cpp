/*
 * Logs the name of the trap's object and ignores the player transform it receives.
 */
#include "game/gameplay/teleport/TrapTeleportHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void TrapTeleportHandler::TriggerTrap(engine::Transform*) {
  engine::Log::Info("TrapTeleportHandler: TriggerTrap on \"" + gameObject()->name() + "\"");
}

}  // namespace game
