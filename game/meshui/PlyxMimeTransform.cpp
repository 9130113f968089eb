/*
 * Converts an interface element's anchored position into the canvas texture coordinate that
 * PlyxMimeTransformUpdater looks up on the mesh. The position is read afresh on each call, while
 * the canvas rectangle's handle is kept between calls.
 */
#include "game/meshui/PlyxMimeTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace game {

void PlyxMimeTransform::Reflect(engine::TypeBuilder<PlyxMimeTransform>& t) {
  t.Field("UIObjectToMime", &PlyxMimeTransform::UIObjectToMime);
}

engine::ui::RectTransform* PlyxMimeTransform::canvas() {
  if (cvs) return cvs.get();
  engine::ui::RectTransform* element = UIObjectToMime.get();
  if (!element) return nullptr;
  auto* c = element->gameObject()->GetComponentInParent<engine::ui::Canvas>(true);
  if (c) cvs = c->GetComponent<engine::ui::RectTransform>();
  return cvs.get();
}

engine::Vector2 PlyxMimeTransform::CurrentUVCoordinate() {
  engine::ui::RectTransform* element = UIObjectToMime.get();
  engine::ui::RectTransform* c = canvas();
  if (!element || !c) {
    if (!warned_) {
      engine::Log::Warning("PlyxMimeTransform on \"" + gameObject()->name() +
                           "\": " + (element ? "UIObjectToMime is not under a canvas" : "UIObjectToMime is not set") +
                           "; the follower stays where it is");
      warned_ = true;
    }
    return {-1, -1};
  }
  engine::Rect r = c->rect();
  engine::Vector2 p = element->anchoredPosition();
  // Shifts the origin from the canvas centre to its lower left corner, then scales to 0..1. On an
  // 800 by 600 canvas, (200, -150) gives (600 / 800, 150 / 600) = (0.75, 0.25).
  return {(p.x + r.width * 0.5f) / r.width, (p.y + r.height * 0.5f) / r.height};
}

}  // namespace game
