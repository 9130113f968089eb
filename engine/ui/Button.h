#pragma once
// A push button: a click on it (press and release over it with the left
// button) calls its onClick bindings once, when it is interactable.
//   {"type": "Button", "fields": {"onClick": [{"object": 3, "component": "ApplicationManager", "method": "Quit"}]}}
#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Scene bindings and code listeners, called in that order.
  SceneEvent<> onClick;

  /// From the event system; calls onClick when interactable.
  void OnPointerClick(PointerEventData& e) override;
  /// What a click does, for code and tests that press the button directly.
  void Press();

  /// Scene fields: the selectable's (interactable), onClick.
  static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine::ui
