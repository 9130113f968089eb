/*
 * Records that the pixie was spawned and with which flag, then logs the kind.
 */
#include "game/gameplay/enemies/AmbushPixieAI.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void AmbushPixieAI::Spawn(bool tutorial) {
  spawned = true;
  spawnedAsTutorial = tutorial;
  engine::Log::Info(std::string("AmbushPixieAI: Spawn ") + (tutorial ? "tutorial" : "ambush"));
}

}  // namespace game
