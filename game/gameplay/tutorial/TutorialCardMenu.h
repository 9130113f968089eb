#pragma once
// The help card. For now only its three gates, which the player rig and the
// opening read and write. Runs at order::kTutorialCardMenu (before the player
// rig), so that closedThisFrame is current when the rig decides to turn.
#include "engine/core/Component.h"
#include "engine/core/Static.h"

namespace game {

class TutorialCardMenu : public engine::Component {
 public:
  /// The card is open; false at start.
  static engine::Static<bool> ShowingTutorialCard;
  /// The card may be opened; true at start.
  static engine::Static<bool> CanShowTutorialCard;
  /// The card was closed in this frame, so the same press neither fires nor turns.
  static engine::Static<bool> closedThisFrame;
};

}  // namespace game
