#pragma once
// What the event system knows about one pointer. The input module keeps one
// of these per pointer for the whole run and hands the same object to every
// raycaster and handler in every frame, so raycasters may rewrite position,
// pressPosition and delta in place (a surface that maps the pointer into
// another camera's screen does), and the rest of the frame works in the
// rewritten values. Compare events by address or pointerId, never by value.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
 public:
  explicit PointerEventData(int id = -1) : pointerId(id) {}
  PointerEventData(const PointerEventData&) = delete;
  PointerEventData& operator=(const PointerEventData&) = delete;

  const int pointerId;
  PointerButton button = PointerButton::Left;
  /// Screen point of the event camera, in pixels from the bottom-left.
  Vector2 position;
  /// Motion since the last frame.
  Vector2 delta;
  /// Where the press began.
  Vector2 pressPosition;

  /// The nearest result of this frame's raycast (invalid when over nothing).
  RaycastResult pointerCurrentRaycast;
  /// pointerCurrentRaycast at the press.
  RaycastResult pointerPressRaycast;
  /// The object the pointer entered last, and every object it is inside now
  /// (that one and its parents up to where the enter stopped).
  Handle<GameObject> pointerEnter;
  std::vector<Handle<GameObject>> hovered;
  /// The object that took the press (down handler, else click handler).
  Handle<GameObject> pointerPress;
  /// The object under the pointer at the press, handler or not.
  Handle<GameObject> rawPointerPress;
  /// The click handler chosen at the press; the release clicks it if it is still under the pointer.
  Handle<GameObject> pointerClick;
  Handle<GameObject> pointerDrag;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  /// Unscaled time of the last press.
  float clickTime = 0;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine::ui
