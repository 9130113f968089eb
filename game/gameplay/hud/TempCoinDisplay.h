#pragma once
// Debug text of the coins collected, on an object with a text mesh.
#include "engine/core/Component.h"

namespace game {

class TempCoinDisplay : public engine::Component {
 public:
  /// Each frame: the text mesh on this object shows "Coins: < n >" (nothing without a game state).
  void OnUpdate() override;
};

}  // namespace game
