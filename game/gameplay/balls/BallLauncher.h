#pragma once
// The player's gun. For now only its two level-wide flags: the firing gate
// that the opening, teleporting and the help card open and close, and the
// report of a shot fired in this frame. Firing comes with the ball gameplay.
#include "engine/core/Component.h"
#include "engine/core/Static.h"

namespace game {

class BallLauncher : public engine::Component {
 public:
  /// The firing gate; open at start. Safe to write at any time.
  static engine::Static<bool> CanFire;
  /// A ball was fired in this frame.
  static engine::Static<bool> BallShotThisFrame;
};

}  // namespace game
