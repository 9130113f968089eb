#pragma once
// A weapon for the opponent that nothing calls: FireWeapon launches one ball
// from the weapon's position as a player ball (toward the player's aim point
// at the game state's ball velocity); its arguments do not change the flight.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace game {

class BallFactory;

class Player_AI_Weapon : public engine::Component {
 public:
  /// Where its balls come from; authored.
  engine::Handle<BallFactory> m_ballFactory;

  int BallsLeft() const { return m_ballsLeft; }
  void SetBallsLeft(int n) { m_ballsLeft = n; }

  /// Fires one ball (see above); without a factory or a game state nothing is fired (a warning).
  void FireWeapon(engine::Vector3 direction, float power, float variance);

  static void Reflect(engine::TypeBuilder<Player_AI_Weapon>& t);

 private:
  int m_ballsLeft = 0;
};

}  // namespace game
