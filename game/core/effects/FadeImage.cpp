/*
 * Wraps access to an effect's image so that writes to a missing one do nothing and reads give
 * false or 0.
 */
#include "game/core/effects/FadeImage.h"

#include "engine/ui/RawImage.h"

namespace game::fade_image {

bool Exists(const FadeImageRef& image) { return image.get() != nullptr; }

void SetOn(const FadeImageRef& image, bool on) {
  if (auto* img = image.get()) img->SetEnabled(on);
}

bool IsOn(const FadeImageRef& image) {
  auto* img = image.get();
  return img && img->enabled();
}

void SetAlpha(const FadeImageRef& image, float alpha) {
  if (auto* img = image.get()) {
    engine::Color c = img->color;
    c.a = alpha;
    img->color = c;
  }
}

float Alpha(const FadeImageRef& image) {
  auto* img = image.get();
  // Without an image the result is the same as for a fully transparent one.
  return img ? img->color.a : 0.0f;
}

}  // namespace game::fade_image
