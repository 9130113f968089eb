#pragma once
// Turns one pointer into interface calls, once per frame, for the event
// system on the same object. The pointer's screen point and press come from
// a PointerSource component on this object (the game's controller ray) or,
// without one, from the mouse and its left button. Per frame, in order: the
// point and its motion, the raycast (raycasters may rewrite the event), the
// press or release with click, enter and exit, then drag.
//
// The pointer's event object lives as long as the module and is handed to
// every raycaster in every frame (see PointerEventData).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerSource.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

class EventSystem;

class PointerInputModule : public Component {
 public:
  /// The id of the one pointer this module drives (the mouse's left button).
  static constexpr int kPointerId = -1;

  /// One frame of pointer processing; the event system calls it from its per-frame step.
  void Process(EventSystem& system);
  /// The pointer's event object (made on first use; the same object every frame).
  PointerEventData& pointerData();
  /// What this frame's raycast found, nearest first.
  const std::vector<RaycastResult>& lastResults() const { return results_; }

 private:
  PointerSample Sample();
  void ProcessPress(PointerEventData& e, bool pressed, bool released);
  void ProcessDrag(PointerEventData& e, int threshold);
  void HandlePointerExitAndEnter(PointerEventData& e, GameObject* target);

  std::unique_ptr<PointerEventData> data_;
  std::vector<RaycastResult> results_;
  // The source's own screen point last frame: raycasters rewrite the event's
  // position, so motion is measured from what the source said.
  Vector2 lastSourcePosition_;
  bool hasLast_ = false;
};

}  // namespace engine::ui
