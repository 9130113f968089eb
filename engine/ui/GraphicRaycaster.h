#pragma once
// The raycaster of one canvas: which of its graphics lie under a pointer.
// A graphic answers when it is a raycast target, enabled on an active object,
// not under a canvas group that stops raycasts, and its rectangle contains
// the pointer's screen point as the canvas's event camera sees it. Results
// come topmost first (latest drawn); nested canvases answer through their own
// raycasters.
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

class GraphicRaycaster : public BaseRaycaster {
 public:
  /// Graphics whose front faces away from the event camera are not hit.
  bool ignoreReversedGraphics = true;
  /// Which physics objects in front of the canvas hide its graphics. The
  /// engine has no 2-D physics, so TwoD blocks nothing and All acts as ThreeD.
  BlockingObjects blockingObjects = BlockingObjects::None;
  /// Layers that can block (bit i for layer i).
  int blockingMask = -1;

  void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  /// Overlay canvases: null. Other canvases: their world camera, else the main camera.
  render::Camera* eventCamera() const override;
  /// Overlay canvases sort by their sorting order; others leave it to their cameras.
  int sortOrderPriority() const override;
  int renderOrderPriority() const override;

  /// The canvas on this object (null when there is none).
  Canvas* canvas() const;

  /// Whether rt's rectangle contains the screen point seen through cam (null:
  /// a point of the overlay canvas root). Shared with anything that maps points
  /// onto interface rectangles.
  static bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screen, const render::Camera* cam);

  /// Scene fields: ignoreReversedGraphics, blockingObjects ("None", "TwoD", "ThreeD", "All"), blockingMask.
  static void Reflect(TypeBuilder<GraphicRaycaster>& t);
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::BlockingObjects> {
  static constexpr std::pair<const char*, engine::ui::BlockingObjects> kNames[] = {
      {"None", engine::ui::BlockingObjects::None},
      {"TwoD", engine::ui::BlockingObjects::TwoD},
      {"ThreeD", engine::ui::BlockingObjects::ThreeD},
      {"All", engine::ui::BlockingObjects::All}};
};
