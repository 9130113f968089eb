#pragma once
// The level clock (9:59 down to 0:00). For now only the pause flag that the
// opening and the endings write; counting comes with the counters gameplay.
#include "engine/core/Component.h"

namespace game {

// The lower-case class name is the clock's established name in scene data.
class timer : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<timer>& t);

  /// The clock stands still while set.
  bool IsPaused = false;
};

}  // namespace game
