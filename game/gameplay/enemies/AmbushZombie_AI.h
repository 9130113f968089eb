#pragma once
// The ambush zombie that a teleport point's countdown and the traps create.
// For now only the creation contract its creators follow: SetPlayer, then
// AttackNearby (countdown) or Jump (trap). The attack itself comes with the
// enemies; until then each call writes an information line.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace game {

class AmbushZombie_AI : public engine::Component {
 public:
  /// The player rig's transform; given by SetPlayer.
  engine::Handle<engine::Transform> m_player;

  /// Stores the player rig's transform. Safe right after the zombie is created.
  void SetPlayer(engine::Transform* playerTransform) { m_player = playerTransform; }
  /// Starts the ambush attack (writes "AmbushZombie_AI: AttackNearby" for now).
  void AttackNearby(engine::Transform* playerTransform);
  /// Starts the trap's jump attack when m_player is set (writes "AmbushZombie_AI: Jump" for now).
  void Jump();

  static void Reflect(engine::TypeBuilder<AmbushZombie_AI>& t);
};

}  // namespace game
