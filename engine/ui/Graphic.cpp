/*
 * Looks up a graphic's canvas and rectangle afresh on each call, and folds the canvas groups'
 * alpha into its own.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(true); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

float Graphic::EffectiveAlpha() const {
  float a = color.a;
  for (Transform* t = transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      a *= g->alpha();
      // This group's own alpha is already in: color.a 0.8 under such a group at 0.5 gives 0.4,
      // whatever lies above it.
      if (g->ignoreParentGroups) return a;
    }
  }
  return a;
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
  t.Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Field("material", &Graphic::material);
}

}  // namespace engine::ui
