#pragma once
// The pixie that a knocked-down human figure releases. For now only Spawn,
// which writes an information line; the flight comes with the enemies.
#include "engine/core/Component.h"

namespace game {

class AmbushPixieAI : public engine::Component {
 public:
  /// Spawn was called (and with which flag); for the report until the flight is in.
  bool spawned = false;
  bool spawnedAsTutorial = false;

  /// Starts the pixie's rise toward the player; tutorial pixies stay in the
  /// gallery. Call it right after creating the pixie.
  void Spawn(bool tutorial);
};

}  // namespace game
