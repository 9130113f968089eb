#pragma once
// The AI opponent's body: a human player's ball that hits it switches the
// opponent's object off; its own balls never touch it (ShootAt ignores the
// pair). It holds the hop cool-down that TeleportStep counts down.
// The opponent never stands on layer "Player": balls ignore that layer, so no
// ball could switch it off there; when created on it, it moves to "Default".
#include <string>

#include "engine/core/Component.h"

namespace game {

class Player_AI : public engine::Component {
 public:
  /// Seconds until the next hop may be taken; set to 4 when TeleportStep wakes and after every hop.
  float teleportCoolDown = 0;

  static void Reflect(engine::TypeBuilder<Player_AI>& t);

  /// Leaves layer "Player" (with a warning); nothing else.
  void OnCreate() override;
  /// A "Ball" of the human player (player id 0) deactivates the opponent's object.
  void OnCollisionEnter(const engine::Collision& c) override;
  /// Switches the opponent on or off (scripted runs call it with true).
  void SetPlaying(bool playing);

 private:
  bool warnedNoBall_ = false;
};

}  // namespace game
