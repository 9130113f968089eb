#include "game/gameplay/hud/timer.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void timer::Reflect(engine::TypeBuilder<timer>& t) {
  t.Field("IsPaused", &timer::IsPaused);
}

}  // namespace game
