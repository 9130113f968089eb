#pragma once
// A zombie or human figure. For now only the flags the game state counts;
// falling and scoring come with the figures gameplay. Created after the game
// state (it keeps order::kDefault, above order::kDataStorage).
#include "engine/core/Component.h"

namespace game {

class CharacterBehavior : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<CharacterBehavior>& t);

  /// Knocked down; restored by the level reset.
  bool m_knockedDown = false;
  /// A shooting-gallery figure, never counted.
  bool m_tutorialToken = false;
  /// Whose ball hit it last: 0 the player's, 1 the AI opponent's, -1 none yet.
  int lastBallPlayerID = -1;
};

}  // namespace game
