/*
 * Makes the component reachable through the static Instance from its first frame on, replacing any
 * DebugUI stored there before.
 */
#include "game/gameplay/debug/DebugUI.h"

#include "engine/core/TypeRegistry.h"

namespace game {

engine::Static<engine::Handle<DebugUI>> DebugUI::Instance;

void DebugUI::Reflect(engine::TypeBuilder<DebugUI>& t) {
  t.Field("PadX", &DebugUI::PadX).Field("PadY", &DebugUI::PadY);
}

void DebugUI::OnStart() { Instance = engine::Handle<DebugUI>(this); }

}  // namespace game
