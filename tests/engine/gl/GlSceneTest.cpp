// The OpenGL back end drawing small fixed scenes off-screen: a reference
// picture, instancing, the material states, layers, render textures drawn by
// hidden cameras, interface images and text, lines and particles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/StandardShader.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/gl/GlFixture.h"

using namespace engine;
using namespace engine::render;
using namespace engine::test;

namespace {

// Alpha is left out, since the tests judge only the colour that reaches the view. The tolerance is
// per channel and inclusive: at the default 0.08 a channel may be off by about 20 steps of 255.
bool Near(Color a, Color b, float tol = 0.08f) {
  return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

std::string Str(Color c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Holds no state of its own. The scene lives in a helper so that the reference picture has one
// fixed source: changing a position, colour or size in it changes the picture, and the stored file
// must then be written again.
class GlScene : public GlWorld {
 protected:
  /// The fixed scene of the reference picture: a lit red cube turned to show
  /// three faces, a green sphere, a grey floor, a fading blue quad, a yellow
  /// line, a white 3-D text and a half-dark overlay strip, under a sky.
  void BuildReferenceScene() {
    // From a height of 1.5 and five units back, the pitch of 10 degrees drops the middle ray by 5
    // * tan(10), about 0.9, so it crosses z = 0 near y = 0.6, among the shapes.
    Camera* cam = MakeCamera({0, 1.5f, -5});
    cam->clearFlags = CameraClearFlags::Skybox;
    cam->transform()->SetEulerAngles({10, 0, 0});
    GameObject* cube = MakeShape(PrimitiveType::Cube, {-1, 1, 0}, {0.8f, 0.15f, 0.1f, 1});
    cube->transform()->SetEulerAngles({20, 35, 0});
    MakeShape(PrimitiveType::Sphere, {1.2f, 0.8f, 0.5f}, {0.2f, 0.7f, 0.25f, 1});
    MakeShape(PrimitiveType::Plane, {0, 0, 0}, {0.5f, 0.5f, 0.5f, 1}, {1, 1, 1});
    GameObject* quad = MakeShape(PrimitiveType::Quad, {0, 1.2f, -1.5f}, {0.2f, 0.3f, 1.0f, 0.5f}, {0.8f, 0.8f, 1});
    // The colour's alpha of 0.5 needs this mode to blend. The quad stands at z = -1.5, nearer the
    // camera than the cube and the sphere, so the picture also covers blending over shapes already
    // drawn.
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
    canvas->AddComponent<ui::RectTransform>();
    GameObject* strip = GameObject::Create("Strip", canvas->transform());
    // The anchors span the bottom edge from x = 0 to x = 1, so a size delta of 0 in x means the
    // full width, and the pivot at y = 0 makes the 20 units of height grow upwards from that edge.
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
  // Only the variable's presence counts, so even an empty value rewrites the file. The test then
  // goes on to read back and compare what it has just written, which checks the PNG round trip
  // too.
  if (std::getenv("STACKFALL_UPDATE_REFERENCE")) {
    ASSERT_TRUE(WritePng(ref, img, err)) << err;
  }
  Image want;
  ASSERT_TRUE(ReadImage(ref, want, err)) << err;
  // The loop below indexes both pictures with the same offset, so a different size has to end the
  // test here rather than read past the end of the smaller buffer.
  ASSERT_EQ(want.width, img.width);
  ASSERT_EQ(want.height, img.height);
  // Drivers differ in rounding and edge coverage, not in what is where: count
  // pixels that are clearly off, not bytes.
  int differing = 0;
  // Four bytes make a pixel, and k stops before alpha. A pixel is judged by its worst channel: one
  // that is off by 24 still passes, one that is off by 25 counts.
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(int(img.rgba[i + k]) - int(want.rgba[i + k])));
    if (d > 24) ++differing;
  }
  std::string out = ::testing::TempDir() + "gl_reference_actual.png";
  // At 160 x 120 the limit is 19200 / 100 = 192 pixels. The frame is saved only when the check
  // below is about to fail, so that it can be laid beside the reference.
  if (differing > img.width * img.height / 100) WritePng(out, img, err);
  EXPECT_LE(differing, img.width * img.height / 100) << "this frame was written to " << out;
}

TEST_F(GlScene, ThousandsOfBlocksWithTheirOwnMaterialsAreAHandfulOfDraws) {
  MakeCamera({0, 10, -40});
  // Each block has its own material copy (as renderers get on first material()), in two colours.
  for (int i = 0; i < 2500; ++i) {
    // The blocks form a wall 50 wide and 50 high. The integer division picks the row: i = 123
    // gives x = 23 - 25 = -2 and y = 2 * 0.5 = 1. Neighbours alternate in colour, so batching only
    // runs of equal colour would cost thousands of draws.
    Color c = i % 2 ? Color{0.7f, 0.5f, 0.3f, 1} : Color{0.6f, 0.45f, 0.25f, 1};
    MakeShape(PrimitiveType::Cube, {float(i % 50) - 25, float(i / 50) * 0.5f, 0}, c, {0.9f, 0.45f, 0.9f});
  }
  for (int i = 0; i < 20; ++i) MakeShape(PrimitiveType::Capsule, {float(i) - 10, 0, -5}, {0.3f, 0.6f, 0.3f, 1});
  Draw();
  const auto& st = backend->stats();
  // 2500 cubes and 20 capsules: every shape must be counted as drawn, otherwise a low number of
  // draw calls could come from shapes being left out.
  EXPECT_EQ(st.meshInstances, 2520);
  // One draw per octant the cubes are seen from and per copy of the capsule.
  EXPECT_LE(st.drawCalls, 8 + 3) << "cubes and capsules batch whatever their own colours";
  // Each cube sends the three faces turned to the eye.
  long long cubeTris = 2500LL * 6;
  // Three faces of two triangles make 6 per cube, 15000 in all. It is a lower bound because the
  // capsules add their own triangles to the same total.
  EXPECT_GE(st.triangles, cubeTris);
}

// What one material does to the pixel in the middle of the view, over a dark background.
TEST_F(GlScene, MaterialStatesShowAsTheyShould) {
  // The camera clears to this colour and the checks for an invisible quad compare with it, so both
  // must use the same value.
  const Color bg{0.1f, 0.1f, 0.1f, 1};
  struct Case {
    const char* what;
    std::function<void(Material&)> set;
    std::function<bool(Color)> check;
  };
  const Case cases[] = {
      {"opaque red, lit from the front-ish",
       [](Material& m) {
         m.SetColor({1, 0, 0, 1});
       },
       [](Color c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; }},
      {"fade at alpha 0 shows the background",
       [](Material& m) {
         m.SetColor({1, 1, 1, 0});
         SetStandardBlendMode(m, StandardBlendMode::Fade);
       },
       [bg](Color c) { return Near(c, bg, 0.02f); }},
      {"fade at half alpha lies between",
       [](Material& m) {
         // Over the background of 0.1, a white quad lit to L gives 0.5 * L + 0.05, or 0.55 when
         // fully lit. The check takes a wide range because L depends on the lighting.
         m.SetColor({1, 1, 1, 0.5f});
         SetStandardBlendMode(m, StandardBlendMode::Fade);
       },
       [](Color c) { return c.r > 0.25f && c.r < 0.7f; }},
      {"cutout below the cutoff is dropped",
       [](Material& m) {
         m.SetColor({1, 1, 1, 0.3f});
         SetStandardBlendMode(m, StandardBlendMode::Cutout);
       },
       [bg](Color c) { return Near(c, bg, 0.02f); }},
      {"cutout above the cutoff is drawn opaque",
       [](Material& m) {
         m.SetColor({1, 1, 1, 0.7f});
         SetStandardBlendMode(m, StandardBlendMode::Cutout);
       },
       [](Color c) { return c.r > 0.5f; }},
      {"emission lights a black material",
       [](Material& m) {
         // A black base colour reflects next to no light, so the strong green that is read back
         // has to come from the emission.
         m.SetColor({0, 0, 0, 1});
         m.SetColor("_EmissionColor", {0, 1, 0, 1});
         m.EnableKeyword("_EMISSION");
       },
       [](Color c) { return c.g > 0.9f && c.r < 0.1f; }},
      {"an unlit colour is drawn as it is",
       [](Material& m) {
         m.SetShader(Shader::Find("Unlit/Color"));
         m.SetColor({0.2f, 0.4f, 0.6f, 1});
       },
       [](Color c) {
         return Near(c, {0.2f, 0.4f, 0.6f, 1}, 0.02f);
       }},
      {"the texture's offset picks its texel",
       [](Material& m) {
         // Texel 0 is red and texel 1 is blue. The tiny scale keeps u between 0.75 and 0.76 across
         // the whole quad, and 0.75 * 2 = 1.5 falls in texel 1. If the offset were ignored, u
         // would stay near 0 and the quad would be red.
         auto t = std::make_shared<Texture2D>(2, 1, Color::red());
         t->SetPixel(1, 0, Color::blue());
         t->Apply();
         t->filterMode = FilterMode::Point;
         m.SetShader(Shader::Find("Unlit/Texture"));
         m.SetMainTexture(t);
         m.SetMainTextureScale({0.01f, 1});
         m.SetMainTextureOffset({0.75f, 0});
       },
       [](Color c) { return c.b > 0.9f && c.r < 0.1f; }},
  };
  MakeCamera({0, 0, -3}, bg);
  for (const Case& k : cases) {
    // Each case gets a new quad with its own material, so no shader, keyword or blend state
    // carries over from the case before.
    GameObject* q = MakeShape(PrimitiveType::Quad, {0, 0, 0}, Color::white(), {2, 2, 1});
    k.set(*MaterialOf(q));
    Color c = Centre(Draw());
    EXPECT_TRUE(k.check(c)) << k.what << ": " << Str(c);
    // The quads all stand in the same place, so one left behind would show through the fade and
    // cutout cases that expect bare background.
    world->DestroyImmediate(q);
  }
}

TEST_F(GlScene, ACameraDrawsOnlyTheLayersOfItsMask) {
  Camera* cam = MakeCamera({0, 0, -3});
  GameObject* q = MakeShape(PrimitiveType::Quad, {0, 0, 0}, Color::red(), {2, 2, 1});
  q->SetLayer(5);
  EXPECT_GT(Centre(Draw()).r, 0.5f);
  // Clears bit 5 and leaves the other layers on. The same quad was seen red just before, so the
  // dark centre can only come from the mask.
  cam->cullingMask = ~(1 << 5);
  EXPECT_LT(Centre(Draw()).r, 0.2f) << "layer 5 is masked out";
}

TEST_F(GlScene, AHiddenCameraDrawsIntoARenderTextureThatAnImageShows) {
  // The hidden camera looks at a green cube far off to the side; the eye sees only the overlay image.
  Camera* hidden = MakeCamera({100, 0, -3}, {0, 0, 1, 1});
  auto rt = std::make_shared<RenderTexture>(32, 32);
  hidden->targetTexture = rt;
  MakeShape(PrimitiveType::Cube, {100, 0, 0}, {0, 1, 0, 1});
  MakeCamera({0, 0, -3});
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<ui::Canvas>();
  // No rect is set for the image, and the corner check below relies on it filling the whole view
  // by default.
  auto* img = GameObject::Create("Image", canvas->transform())->AddComponent<ui::RawImage>();
  img->texture = rt;
  Image frame = Draw();
  // The eye camera's own background is dark grey, so the strong blue at the corner can only have
  // come through the texture. The cube's green has a lower bar because the cube is lit.
  Color mid = Centre(frame), corner = Pixel(frame, 1, 1);
  EXPECT_TRUE(mid.g > 0.3f && mid.r < 0.2f) << "the cube, through the render texture: " << Str(mid);
  EXPECT_TRUE(corner.b > 0.9f && corner.g < 0.1f) << "the hidden camera's background: " << Str(corner);
  EXPECT_TRUE(rt->IsCreated());
}

TEST_F(GlScene, FullScreenImagesCoverTheViewByTheirAlpha) {
  MakeCamera({0, 0, -3}, {1, 1, 1, 1});
  GameObject* canvas = GameObject::Create("Effects");
  canvas->AddComponent<ui::Canvas>()->sortingOrder = 100;
  auto* fade = GameObject::Create("Fade", canvas->transform())->AddComponent<ui::RawImage>();
  fade->color = {0, 0, 0, 1};
  Image black = Draw();
  EXPECT_TRUE(Near(Centre(black), Color::black(), 0.01f));
  // The two opposite corners show that the image reaches every edge; the centre alone would also
  // pass with a smaller rect.
  EXPECT_TRUE(Near(Pixel(black, 0, 0), Color::black(), 0.01f));
  EXPECT_TRUE(Near(Pixel(black, kWidth - 1, kHeight - 1), Color::black(), 0.01f));
  // Blending over white gives 0.5 * 0.6 + 0.5 * 1 = 0.8 for red and 0.5 * 0 + 0.5 * 1 = 0.5 for
  // green and blue.
  fade->color = {0.6f, 0, 0, 0.5f};
  EXPECT_TRUE(Near(Centre(Draw()), {0.8f, 0.5f, 0.5f, 1}, 0.03f)) << "half red over white";
  fade->SetEnabled(false);
  EXPECT_TRUE(Near(Centre(Draw()), Color::white(), 0.01f)) << "a switched-off image is not drawn";
}

TEST_F(GlScene, InterfaceTextIsDrawnInItsRectAndEmptyTextIsNot) {
  MakeCamera({0, 0, -3}, Color::black());
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<ui::Canvas>();
  GameObject* label = GameObject::Create("Label", canvas->transform());
  auto* rt = label->AddComponent<ui::RectTransform>();
  // Centred in the 160 x 120 view, this rect covers x from 20 to 140 and y from 40 to 80, the box
  // that is counted below. A change to the size or the view must change those numbers too.
  rt->SetSizeDelta({120, 40});
  auto* text = label->AddComponent<ui::Text>();
  text->fontSize = 30;
  text->color = Color::white();
  text->alignment = TextAnchor::MiddleCenter;
  // Counts the pixels whose red is above one half, with x1 and y1 excluded. It works because white
  // text on black is the only thing in the view.
  auto lit = [](const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Pixel(img, x, y).r > 0.5f;
    return n;
  };
  EXPECT_EQ(lit(Draw(), 0, 0, kWidth, kHeight), 0);
  text->text = "Score 42";
  Image img = Draw();
  int inside = lit(img, 20, 40, 140, 80), all = lit(img, 0, 0, kWidth, kHeight);
  EXPECT_GT(inside, 60) << "glyphs in the middle of the view";
  EXPECT_EQ(inside, all) << "nothing outside the text's rect";
}

TEST_F(GlScene, PlayingParticlesAreSimulatedAndAStoppedSystemHasNone) {
  MakeCamera({0, 0, -5}, Color::black());
  GameObject* go = GameObject::Create("Sparks");
  // The object is switched off before the component is added, so the system starts playing only
  // once its rate, speed and size are set.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->emissionRate = 50;
  ps->main.startSpeed = 0.5f;
  ps->main.startSize = 0.5f;
  go->SetActive(true);
  // The 72 frames make up the one second the check speaks of, so a change to the fixture's time
  // step changes the expected count. 50 also means that no particle has expired yet.
  for (int i = 0; i < 72; ++i) Draw();
  int n = backend->ParticleCount(ps);
  EXPECT_NEAR(n, 50, 3) << "a second at 50 per second";
  EXPECT_GT(Centre(Draw()).r, 0.3f) << "the cloud at the origin shows";
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  Draw();
  EXPECT_EQ(backend->ParticleCount(ps), 0);
  EXPECT_LT(Centre(Draw()).r, 0.05f);
}

TEST_F(GlScene, ALineIsDrawnInItsColourAcrossTheView) {
  MakeCamera({0, 0, -3}, Color::black());
  auto* line = GameObject::Create("Laser")->AddComponent<LineRenderer>();
  // The ends lie well beyond both sides of the view, so the line has to be clipped at the edges
  // and still show at x = 5.
  line->SetPositions({{-5, 0, 0}, {5, 0, 0}});
  line->startWidth = line->endWidth = 0.1f;
  line->startColor = line->endColor = {0, 1, 1, 1};
  Image img = Draw();
  EXPECT_TRUE(Near(Centre(img), {0, 1, 1, 1}));
  EXPECT_TRUE(Near(Pixel(img, 5, kHeight / 2), {0, 1, 1, 1})) << "the whole width";
  EXPECT_TRUE(Near(Pixel(img, kWidth / 2, kHeight / 2 + 20), Color::black())) << "only as thick as its width";
}

TEST_F(GlScene, TheCentreViewIsTheCentreEyeEvenWhenTheEyeCamerasDrawAfterIt) {
  // A headset rig's three screen cameras, all at depth 0, enabled centre first.
  struct Eye {
    const char* name;
    Color bg;
  };
  const Eye eyes[] = {
      {"CenterEyeAnchor", {0, 1, 0, 1}}, {"LeftEyeAnchor", {1, 0, 0, 1}}, {"RightEyeAnchor", {0, 0, 1, 1}}};
  // The cameras differ only in name and background, so the colour read back tells whose picture it
  // is. The right eye is made last: keeping simply the last camera drawn would give blue.
  for (const Eye& e : eyes) MakeCamera({0, 0, -3}, e.bg)->gameObject()->SetName(e.name);
  EXPECT_TRUE(Near(Centre(Draw()), {0, 1, 0, 1}, 0.01f)) << "not the right eye, which was enabled last";
  backend->SetEyeLayout(gl::EyeLayout::SideBySide);
  EXPECT_TRUE(Near(Centre(Draw()), {0, 1, 0, 1}, 0.01f)) << "drawing the eyes too leaves the centre view alone";
  EXPECT_EQ(backend->stats().cameras, 3);
}

}  // namespace
