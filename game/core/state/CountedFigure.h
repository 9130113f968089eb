#pragma once
// A figure as the game state counts it: the zombie figures it collects once
// and recounts every fourth frame. Declared in core so that the game state
// does not include the figures; the figures' CharacterBehavior implements it.
#include "engine/core/Component.h"

namespace game {

class CountedFigure : public engine::Component {
 public:
  /// Knocked down (restored by the level reset). Safe at any time.
  virtual bool knockedDown() const = 0;
  /// A shooting-gallery figure, never counted. Safe at any time.
  virtual bool tutorialToken() const = 0;
};

}  // namespace game
