/*
 * Binds an image's scene fields after Graphic's own; fillAmount binds the private member directly,
 * bypassing SetFillAmount, so the getter clamps again.
 */
#include "engine/ui/Image.h"

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

void Image::Reflect(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine::ui
