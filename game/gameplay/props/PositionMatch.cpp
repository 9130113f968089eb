/*
 * Copies the target's world position late in the frame, looking the target up each time, so one
 * assigned later is followed from then on.
 */
#include "game/gameplay/props/PositionMatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void PositionMatch::OnLateUpdate() {
  if (engine::GameObject* t = target.get()) transform()->SetPosition(t->transform()->position());
}

void PositionMatch::Reflect(engine::TypeBuilder<PositionMatch>& t) { t.Field("target", &PositionMatch::target); }

}  // namespace game
