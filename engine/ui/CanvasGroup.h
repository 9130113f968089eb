#pragma once
// Fades and blocks a whole branch of interface elements at once.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  /// 0..1 (set values are clamped); multiplies the alpha of every element below.
  float alpha() const { return Mathf::Clamp01(alpha_); }
  void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Groups above this one do not apply below it.
  bool ignoreParentGroups = false;

  /// Scene fields: alpha, interactable, blocksRaycasts, ignoreParentGroups.
  static void DeclareFields(TypeBuilder<CanvasGroup>& b) {
    b.Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine::ui
