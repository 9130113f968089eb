#pragma once
// Base of the visible interface elements: a colour (its alpha multiplied by
// the canvas groups above), whether the pointer can hit it, and an optional
// material (null: the interface default). Its enable flag is the component's.
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<Graphic>& t);

  Color color = Color::white();
  /// Whether pointer rays stop at this element (the event system reads it).
  bool raycastTarget = true;
  std::shared_ptr<render::Material> material;

  /// The nearest canvas at or above this object (inactive ones too), or null.
  Canvas* canvas() const;
  RectTransform* rectTransform() const;
  /// color.a times the alpha of every canvas group at or above this object,
  /// up to one that ignores the groups above it.
  float EffectiveAlpha() const;
};

}  // namespace engine::ui
