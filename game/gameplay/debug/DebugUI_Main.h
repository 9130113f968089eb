#pragma once
// The tuning panel's switcher: shows one button group and one panel at a time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class DebugUI_Main : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<DebugUI_Main>& t);

  /// Authored.
  std::vector<engine::Handle<engine::GameObject>> m_ButtonGroups;
  std::vector<engine::Handle<engine::ui::CanvasGroup>> m_Canvases;

  /// Activates Target and deactivates every other group; Panel gets alpha 1,
  /// every other panel 0. Safe in any per-frame call.
  void EnableCanvasButtons(engine::GameObject* Target, engine::ui::CanvasGroup* Panel);
};

}  // namespace game
