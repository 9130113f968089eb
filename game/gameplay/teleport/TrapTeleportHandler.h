#pragma once
// A trap on a teleport point. For now only TriggerTrap, which the point calls
// when it is selected with isTrap set; the spawn points and leaping zombies
// come with the traps. Until then it writes an information line.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class TrapTeleportHandler : public engine::Component {
 public:
  /// Springs the trap at the player rig's transform ("TrapTeleportHandler: TriggerTrap" for now).
  /// Runs inside the teleport announcement, before the player has moved.
  void TriggerTrap(engine::Transform* playerTransform);
};

}  // namespace game
