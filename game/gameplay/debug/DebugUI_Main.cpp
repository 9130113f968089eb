/*
 * Switches the panel by activating one group object and fading the canvases through their alpha,
 * skipping empty entries.
 */
#include "game/gameplay/debug/DebugUI_Main.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void DebugUI_Main::Reflect(engine::TypeBuilder<DebugUI_Main>& t) {
  t.Field("m_ButtonGroups", &DebugUI_Main::m_ButtonGroups).Field("m_Canvases", &DebugUI_Main::m_Canvases);
}

void DebugUI_Main::EnableCanvasButtons(engine::GameObject* Target, engine::ui::CanvasGroup* Panel) {
  // Target is left out of the loop so that an already active group is not switched off and on
  // again.
  for (auto& g : m_ButtonGroups)
    if (engine::GameObject* go = g.get(); go && go != Target) go->SetActive(false);
  if (Target) Target->SetActive(true);
  for (auto& c : m_Canvases)
    if (engine::ui::CanvasGroup* group = c.get()) group->SetAlpha(group == Panel ? 1.0f : 0.0f);
  // Also covers a Panel that is not listed in m_Canvases.
  if (Panel) Panel->SetAlpha(1.0f);
}

}  // namespace game
