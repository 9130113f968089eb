#pragma once
// Keeps the player rig and its game-over ring, looked up before the first
// frame; it does nothing with them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class BallUndoCounter : public engine::Component {
 public:
  engine::Handle<engine::GameObject> m_player;
  engine::Handle<engine::GameObject> m_gameOverRing;

  /// Finds "PlayerController" and its child "GameOverRing_Reduced" (either may be missing).
  void OnStart() override;
};

}  // namespace game
