#pragma once
// A follower: a scene object that stands on the projection mesh where an
// interface element of the projected canvas is shown. It names the element;
// PlyxMimeTransformUpdater on the mesh object moves it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace game {

class PlyxMimeTransform : public engine::Component {
 public:
  /// The interface element to follow (scene data).
  engine::Handle<engine::ui::RectTransform> UIObjectToMime;

  /// ((x + W/2) / W, (y + H/2) / H) for the element's anchored position (x, y)
  /// in a canvas rectangle of W by H: the element's canvas texture coordinate
  /// when it is anchored at the canvas centre. Without an element or a canvas
  /// above it, (-1, -1), which no triangle holds (warned once).
  engine::Vector2 CurrentUVCoordinate();
  /// The rectangle of the first canvas above UIObjectToMime, found on first use and kept.
  engine::ui::RectTransform* canvas();

  /// Scene fields: UIObjectToMime.
  static void Reflect(engine::TypeBuilder<PlyxMimeTransform>& t);

 private:
  engine::Handle<engine::ui::RectTransform> cvs;
  bool warned_ = false;
};

}  // namespace game
