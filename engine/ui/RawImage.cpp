/*
 * Binds the texture and its shown part to scene fields, after Graphic's.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

void RawImage::Reflect(TypeBuilder<RawImage>& t) {
  t.Base<Graphic>().Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

}  // namespace engine::ui
