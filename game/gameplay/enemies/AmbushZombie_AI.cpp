/*
 * Logs calls to the zombie's attack entry points. Jump stays silent until a player has been
 * stored, while AttackNearby logs whatever it is given.
 */
#include "game/gameplay/enemies/AmbushZombie_AI.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void AmbushZombie_AI::Reflect(engine::TypeBuilder<AmbushZombie_AI>& t) {
  t.Field("m_player", &AmbushZombie_AI::m_player);
}

void AmbushZombie_AI::AttackNearby(engine::Transform*) { engine::Log::Info("AmbushZombie_AI: AttackNearby"); }

void AmbushZombie_AI::Jump() {
  if (m_player) engine::Log::Info("AmbushZombie_AI: Jump");
}

}  // namespace game
