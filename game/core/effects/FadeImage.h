#pragma once
// The full-screen image an effect drives: the scene gives its colour and
// texture, the effect drives only its alpha and whether it is switched on.
// Kept in one place so that every effect treats the image the same way.
#include "engine/core/Handle.h"

namespace engine::ui {
class RawImage;
}

namespace game {

using FadeImageRef = engine::Handle<engine::ui::RawImage>;

namespace fade_image {
/// The image exists (set in the scene and not destroyed).
bool Exists(const FadeImageRef& image);
/// Switches the image on or off (does nothing without an image).
void SetOn(const FadeImageRef& image, bool on);
bool IsOn(const FadeImageRef& image);
/// Writes alpha into the image colour, keeping its red, green and blue.
void SetAlpha(const FadeImageRef& image, float alpha);
float Alpha(const FadeImageRef& image);
}  // namespace fade_image

}  // namespace game
