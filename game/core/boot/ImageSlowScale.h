#pragma once
// A splash logo that grows slowly for as long as it exists and fades in,
// holds and fades out once (about 0.74 s + 0.85 s + 0.74 s).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine::render {
class Renderer;
class Material;
}  // namespace engine::render

namespace game {

class ImageSlowScale : public engine::Component {
 public:
  /// Growth per second on each axis.
  static constexpr float kGrowthPerSecond = 0.03f;
  /// Alpha per second while fading.
  static constexpr float kFadePerSecond = 1.35f;
  static constexpr float kHoldSeconds = 0.85f;

  float alpha() const { return alpha_; }

 public:
  /// Takes the scale and the renderer's own material, starts the fade.
  void OnCreate() override;
  /// Grows the logo.
  void OnUpdate() override;

 private:
  engine::Routine Fade();
  void WriteAlpha();
  engine::Vector3 scale_;
  engine::Handle<engine::render::Renderer> m_renderer;
  std::shared_ptr<engine::render::Material> mat;
  float alpha_ = 0.0f;
};

}  // namespace game
