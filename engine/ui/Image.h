#pragma once
// An interface image: a sprite tinted by the colour, drawn whole, sliced,
// tiled or filled (a fill amount of 0..1 shows that part of it).
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<Image>& t);

  /// Scene field "sprite": {"sprite": "textures/x.png"}.
  std::shared_ptr<render::Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Which edge or corner the fill starts from (0 = left / bottom / the first corner).
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// 0..1; set values are clamped.
  float fillAmount() const { return Mathf::Clamp01(fillAmount_); }
  void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::ImageType> {
  static constexpr std::pair<const char*, ui::ImageType> kNames[] = {{"Simple", ui::ImageType::Simple},
                                                                     {"Sliced", ui::ImageType::Sliced},
                                                                     {"Tiled", ui::ImageType::Tiled},
                                                                     {"Filled", ui::ImageType::Filled}};
};
template <>
struct EnumNames<ui::FillMethod> {
  static constexpr std::pair<const char*, ui::FillMethod> kNames[] = {{"Horizontal", ui::FillMethod::Horizontal},
                                                                      {"Vertical", ui::FillMethod::Vertical},
                                                                      {"Radial90", ui::FillMethod::Radial90},
                                                                      {"Radial180", ui::FillMethod::Radial180},
                                                                      {"Radial360", ui::FillMethod::Radial360}};
};
}  // namespace engine
