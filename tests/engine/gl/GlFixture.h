#pragma once
// A headless test world drawn by the OpenGL back end on an EGL surfaceless
// context, into a small eye view (renders stay small: the software
// rasteriser shares the machine with the rest of the suite). Tests skip when
// the machine has no EGL driver at all.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/gl/EglContext.h"
#include "engine/gl/GlRenderBackend.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "tests/support/WorldFixture.h"

namespace engine::test {

class GlWorld : public WorldFixture {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;
  void SetUp() override;
  void TearDown() override;

  /// A camera at position looking along +Z (a solid background unless told otherwise).
  render::Camera* MakeCamera(Vector3 position, Color background = {0.1f, 0.1f, 0.1f, 1});
  /// A primitive with its own "Standard" material of colour c.
  GameObject* MakeShape(render::PrimitiveType type, Vector3 position, Color c, Vector3 scale = {1, 1, 1});
  /// The material of a shape made by MakeShape.
  std::shared_ptr<render::Material> MaterialOf(GameObject* go);
  /// Steps one frame (which draws) and reads the centre view back.
  render::Image Draw();
  /// The pixel at x, y (from the bottom-left) as a colour in 0..1.
  static Color Pixel(const render::Image& img, int x, int y);
  static Color Centre(const render::Image& img) { return Pixel(img, img.width / 2, img.height / 2); }

  std::unique_ptr<gl::EglContext> context;
  gl::GlRenderBackend* backend = nullptr;  // owned by the world's render system
};

}  // namespace engine::test
