#pragma once
// An interface image showing a whole texture (an image file or a render
// texture), tinted by the colour; uvRect picks the part of the texture shown.
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<RawImage>& t);

  /// Scene field "texture": {"texture": "textures/x.png"}; code may set a RenderTexture.
  std::shared_ptr<render::Texture> texture;
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine::ui
