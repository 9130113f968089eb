#pragma once
// A pointer button of the tuning panel that switches to another panel and
// button group through the switcher on the parent of its parent.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/input/UIShotDisabler.h"

namespace game {

class DebugUI_Main;

class DebugUI_PanelButton : public UIShotDisabler {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<DebugUI_PanelButton>& t);

  /// The switcher on the parent of the button's parent, found when created.
  engine::Handle<DebugUI_Main> mainManager;
  /// Authored: the panel and the button group this button shows.
  engine::Handle<engine::ui::CanvasGroup> TargetUICanvas;
  engine::Handle<engine::GameObject> TargetButtonGroup;

  /// The base creation, then the switcher (none: the button warns once and switches nothing).
  void OnCreate() override;
  void OnPointerEnter() override;
  /// The base stay; Action Pressed switches the panel and uses the press.
  void OnPointerStay() override;
  void OnPointerExit() override;
};

}  // namespace game
