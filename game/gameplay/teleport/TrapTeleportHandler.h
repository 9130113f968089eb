#pragma once
// A trap on a teleport point: when the point is selected with isTrap set, each
// spawn point that lies in the player's view (seen from the trap) may, by
// chance, send an ambush zombie leaping at the player (its jump attack). The
// view is the head's at the moment of selection, before the move. The zombie
// is reached through IAmbushZombie; the template decides what it is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace game {

class TrapTeleportHandler : public engine::Component {
 public:
  /// Where trap zombies may come from (position and rotation); authored.
  std::vector<engine::Handle<engine::Transform>> SpawnPoints;
  /// The zombie to create; authored.
  engine::TemplateRef AmbushZombieTemplate;
  /// A spawn point is in view when dot(head forward, unit direction trap -> spawn point) exceeds this.
  float ViewThreshold = 0.2f;
  /// A spawn point in view fires when a random integer from 0 to 5 is at least this (5: one in six).
  int ambushChance = 5;

  /// Springs the trap for the player rig's transform. Runs inside the teleport
  /// announcement, before the player has moved. No rig: one warning, nothing
  /// springs; a missing spawn point or an unset template is skipped with one warning.
  void TriggerTrap(engine::Transform* playerTransform);
  /// Creates one trap zombie at the spawn point and starts its jump attack.
  void SpawnZombie(engine::Transform* position, engine::Transform* playerTransform);

  static void Reflect(engine::TypeBuilder<TrapTeleportHandler>& t);

 private:
  void WarnOnce(int what, const std::string& text);
  int warned_ = 0;
};

}  // namespace game
