#pragma once
// The interface event system: once per frame it has its input module turn
// the pointer into enter, exit, press, release, click and drag calls, from
// what the world's raycasters report under the pointer. One system is
// current per world (the first one enabled); others stay idle.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

class EventSystem : public Component {
 public:
  /// Pointer travel in pixels before a press turns into a drag.
  int pixelDragThreshold = 10;

  /// The current system, or null.
  static EventSystem* current();

  /// Asks every enabled raycaster, in the order they were enabled, with the
  /// same event object, and sorts what they found (nearest first): camera
  /// depth (higher first), the raycasters' sort and render priorities (higher
  /// first), sorting layer and order (higher first), drawing depth within one
  /// raycaster (higher first), distance (nearer first), then report order.
  /// results is cleared first. Safe at any time on the game thread.
  void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results);
  /// The ordering RaycastAll uses: negative when a comes before b.
  static int Compare(const RaycastResult& a, const RaycastResult& b);

  /// Becomes current when there is none.
  void OnEnable() override;
  /// Stops being current; another enabled system takes over.
  void OnDisable() override;
  /// Runs the input module on this object (current system only).
  void OnUpdate() override;

  /// Scene fields: pixelDragThreshold.
  static void Reflect(TypeBuilder<EventSystem>& t);

 private:
  static Static<Handle<EventSystem>> current_;
};

}  // namespace engine::ui
