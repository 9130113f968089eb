#pragma once
// Fades and blocks a whole branch of interface elements at once.
#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<CanvasGroup>& t);

  /// 0..1 (set values are clamped); multiplies the alpha of every element below.
  float alpha() const { return Mathf::Clamp01(alpha_); }
  void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Groups above this one do not apply below it.
  bool ignoreParentGroups = false;

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine::ui
