/*
 * Looks up the rig by name and then the ring beneath it, storing an empty handle for whichever is
 * not found.
 */
#include "game/gameplay/hud/BallUndoCounter.h"

#include "engine/core/Transform.h"

namespace game {

void BallUndoCounter::OnStart() {
  engine::GameObject* player = engine::GameObject::Find("PlayerController");
  m_player = engine::Handle<engine::GameObject>(player);
  engine::Transform* ring = player ? player->transform()->Find("GameOverRing_Reduced") : nullptr;
  m_gameOverRing = engine::Handle<engine::GameObject>(ring ? ring->gameObject() : nullptr);
}

}  // namespace game
