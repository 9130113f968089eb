#pragma once
// Base of the interface controls a pointer operates. It follows whether the
// pointer is inside and pressed (for controls that show it), and answers
// whether it may be operated: its own interactable flag and every canvas
// group above it, up to one that ignores the groups above it.
#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  /// Scene field "interactable".
  bool interactable = true;

  /// Enabled, active and interactable, with no canvas group above switching it off.
  bool IsInteractable() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  /// Scene fields: interactable.
  static void Reflect(TypeBuilder<Selectable>& t);

  // Pointer calls from the event system (game thread, inside its per-frame step).
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  /// Forgets the pointer (a disabled control is neither hovered nor pressed).
  void OnDisable() override;

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine::ui
