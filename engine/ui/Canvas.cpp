/*
 * Finds the top canvas of a hierarchy, derives a screen canvas's size from the screen and
 * registers the scene fields.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Screen.h"

namespace engine::ui {

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  // The walk does not stop at the first canvas found: each higher one replaces the last, so the
  // topmost wins.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return root;
}

Vector2 Canvas::screenSize() const {
  if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return {0, 0};
  // A scale of zero or less counts as 1, which avoids dividing by zero. A 1920 pixel wide screen
  // at scale 2 is 960 units wide.
  float s = scaleFactor > 0 ? scaleFactor : 1.0f;
  return {static_cast<float>(render::Screen::width()) / s, static_cast<float>(render::Screen::height()) / s};
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("sortingLayerName", &Canvas::sortingLayerName)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine::ui
