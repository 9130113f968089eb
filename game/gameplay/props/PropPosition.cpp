/*
 * Exposes the stored position as a reflected field and has no per-frame work.
 */
#include "game/gameplay/props/PropPosition.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void PropPosition::Reflect(engine::TypeBuilder<PropPosition>& t) { t.Field("position", &PropPosition::position); }

}  // namespace game
