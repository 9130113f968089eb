#pragma once
// The lose scene's reason display: one object per way of losing, all off
// until the lose sequence names the reason.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/state/LevelEnding.h"

namespace game {

class LossConditions : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<LossConditions>& t);

  /// The reason objects; authored, off by default.
  engine::Handle<engine::GameObject> OutOfBallsOBJ;
  engine::Handle<engine::GameObject> OutOfLivesOBJ;
  engine::Handle<engine::GameObject> OutOfTimeOBJ;

  /// Switches the condition's object on (nothing is switched off). Called by
  /// the lose sequence on the lose scene it created; safe at any time.
  void SetLossCondition(LoseCondition condition);
};

}  // namespace game
