#pragma once
// The floating low-ammunition and low-lives warnings as the game state and
// the launcher see them. Declared in core so that neither includes the hud,
// which stands above both; the hud's BallLivesWarningManager implements it.
#include "engine/core/Component.h"

namespace game {

/// The two kinds of floating warning.
enum class WarningType : int { BALLS = 0, LIVES = 1 };

class CounterWarnings : public engine::Component {
 public:
  /// Queues a warning of type showing value (the number left plus one). Safe
  /// from any per-frame step.
  virtual void IssueWarning(WarningType type, int value) = 0;
};

}  // namespace game
