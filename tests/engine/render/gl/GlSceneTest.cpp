// The OpenGL back end drawing small fixed scenes off-screen: a reference
// picture, instancing, the material states, layers, render textures drawn by
// hidden cameras, interface images and text, lines and particles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/StandardShader.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/gl/GlFixture.h"

using namespace engine;
using namespace engine::render;
using namespace engine::test;

namespace {

[[maybe_unused]] bool Near(Color a, Color b, float tol = 0.08f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

[[maybe_unused]] std::string Str(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class GlScene : public GlWorld {
 protected:
  /// The fixed scene of the reference picture: a lit red cube turned to show
  /// three faces, a green sphere, a grey floor, a fading blue quad, a yellow
  /// line, a white 3-D text and a half-dark overlay strip, under a sky.
  void BuildReferenceScene() {
    Camera* cam = MakeCamera({0, 1.5f, -5});
    cam->clearFlags = CameraClearFlags::Skybox;
    cam->transform()->SetEulerAngles({10, 0, 0});
    GameObject* cube = MakeShape(PrimitiveType::Cube, {-1, 1, 0}, {0.8f, 0.15f, 0.1f, 1});
    cube->transform()->SetEulerAngles({20, 35, 0});
    MakeShape(PrimitiveType::Sphere, {1.2f, 0.8f, 0.5f}, {0.2f, 0.7f, 0.25f, 1});
    MakeShape(PrimitiveType::Plane, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1});
    GameObject* quad = MakeShape(PrimitiveType::Quad, {0, 1.2f, -1.5f}, {0.2f, 0.3f, 1.0f, 0.5f}, {0.8f, 0.8f, 1});
    SetStandardBlendMode(*MaterialOf(quad), StandardBlendMode::Fade);
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 0.3f, -1}, {2, 0.3f, -1}});
    line->startWidth = line->endWidth = 0.08f;
    line->startColor = line->endColor = {1, 0.9f, 0.1f, 1};
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetPosition({0, 2.6f, 0});
    auto* tm = label->AddComponent<TextMesh>();
    tm->text = "Hi";
    tm->fontSize = 40;
    tm->characterSize = 0.2f;
    tm->anchor = TextAnchor::MiddleCenter;
    GameObject* canvas = GameObject::Create("Overlay");
    canvas->AddComponent<ui::Canvas>();
    GameObject* strip = GameObject::Create("Strip", canvas->transform());
    auto* rt = strip->AddComponent<ui::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetSizeDelta({0, 20});
    strip->AddComponent<ui::RawImage>()->color = {0, 0, 0, 0.5f};
  }
};

TEST_F(GlScene, TheFixedSceneMatchesItsReferencePicture) {
  BuildReferenceScene();
  Image img = Draw();
  std::string ref = std::string(STACKFALL_GL_TEST_DATA) + "/reference.png", err;
  // With the variable set, this frame becomes the new reference and is then read back and compared
  // as usual. Such a run checks the write and the read, not the picture, so look at the new image
  // before keeping it.
  if (std::getenv("STACKFALL_UPDATE_REFERENCE")) {
    ASSERT_TRUE(WritePng(ref, img, err)) << err;
  }
  Image want;
  ASSERT_TRUE(ReadImage(ref, want, err)) << err;
  // The sizes must agree before the loop below, which uses one index for both pixel buffers.
  ASSERT_EQ(want.width, img.width);
  ASSERT_EQ(want.height, img.height);
  // Drivers differ in rounding and edge coverage, not in what is where: count
  // pixels that are clearly off, not bytes.
  int differing = 0;
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    int d = 0;
    // Takes the largest difference among red, green and blue; alpha is left out. Differences of 5,
    // 30 and 10 give 30, which is over 24 and counts the pixel once.
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(img.rgba[i + k]) - int(want.rgba[i + k])));
    if (d > 24) ++differing;
  }
  std::string out = ::testing::TempDir() + "gl_reference_actual.png";
  // One pixel in a hundred may be off: 192 of the 19200 in a view of 160 by 120. The picture is
  // written just when the check below is about to fail.
  if (differing > img.width * img.height / 100) WritePng(out, img, err);
  EXPECT_LE(differing, img.width * img.height / 100) << "this frame was written to " << out;
}

}  // namespace
