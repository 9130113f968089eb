#pragma once
// Base of everything that tells the event system what a pointer is over. A
// raycaster joins the world's raycaster list when it is enabled and leaves it
// when disabled; the event system asks the list in the order the raycasters
// joined, active and enabled ones only.
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

class BaseRaycaster : public Component {
 public:
  /// Appends what the pointer is over to results (never clears it). May
  /// rewrite the event in place. Called by the event system for every pointer
  /// in every frame, and by raycasters that forward to another one.
  virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  /// The camera whose screen points this raycaster reads, or null (overlay canvases).
  virtual render::Camera* eventCamera() const = 0;
  /// Sorting among raycasters whose cameras do not decide: higher first.
  virtual int sortOrderPriority() const { return std::numeric_limits<int>::min(); }
  virtual int renderOrderPriority() const { return std::numeric_limits<int>::min(); }

  /// Joins the raycaster list. Subclasses that extend it call the base.
  void OnEnable() override;
  /// Leaves the raycaster list. Subclasses that extend it call the base.
  void OnDisable() override;
};

}  // namespace engine::ui
