#pragma once
// The level clock (9:59 down to 0:00). For now only the pause flag that the
// opening and the endings write; counting comes with the counters gameplay.
#include "engine/core/Component.h"

namespace game {

// The lower-case class name is the clock's established name in scene data.
class timer : public engine::Component {
 public:
  /// The clock stands still while set.
  bool IsPaused = false;
};

}  // namespace game
