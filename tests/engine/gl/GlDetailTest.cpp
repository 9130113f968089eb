// What the OpenGL back end leaves out to draw a big level quickly must not
// change the picture: the faces of a built-in cube turned from the eye, the
// coarser copies of curved shapes drawn small, and materials read once per
// change. Also the depth comparison a material may ask for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "engine/render/StandardShader.h"
#include "tests/engine/gl/GlFixture.h"

using namespace engine;
using namespace engine::render;
using namespace engine::test;

namespace {

class GlDetail : public GlWorld {
 protected:
  /// The same shape as the built-in one, but not it: the back end draws it whole.
  static std::shared_ptr<Mesh> PlainCopy(PrimitiveType type) {
    auto m = Mesh::CreatePrimitive(type);
    m->name = "Copy";
    return m;
  }
  static void UseMesh(GameObject* go, std::shared_ptr<Mesh> m) {
    go->GetComponent<MeshFilter>()->sharedMesh = std::move(m);
  }
  /// Pixels whose colour differs by more than tol in some channel (0..255).
  static int Differing(const Image& a, const Image& b, int tol = 0) {
    int n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
      for (int k = 0; k < 3; ++k)
        if (std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])) > tol) {
          ++n;
          break;
        }
    return n;
  }
  /// Pixels that are not the background.
  static int Covered(const Image& img, Color bg) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        Color c = Pixel(img, x, y);
        if (std::fabs(c.r - bg.r) + std::fabs(c.g - bg.g) + std::fabs(c.b - bg.b) > 0.05f) ++n;
      }
    return n;
  }
};

// Seen from every side, and the cases where the faces cannot be told from
// the eye's side of the axes (mirrored, sheared): the built-in cube, of
// which only the faces turned to the eye are sent, looks exactly like a copy
// drawn whole.
TEST_F(GlDetail, ACubeSendingOnlyItsFacesTowardTheEyeLooksLikeTheWholeCube) {
  struct Case {
    const char* what;
    Vector3 eye;
    Vector3 scale;
    bool orthographic;
    bool shearedParent;
  };
  const Case cases[] = {
      {"+x +y +z corner", {3, 2.5f, 3.5f}, {1.4f, 0.7f, 1}, false, false},
      {"-x +y +z corner", {-3, 2.5f, 3.5f}, {1.4f, 0.7f, 1}, false, false},
      {"+x -y +z corner", {3, -2.5f, 3.5f}, {1.4f, 0.7f, 1}, false, false},
      {"-x -y -z corner", {-3, -2.5f, -3.5f}, {1.4f, 0.7f, 1}, false, false},
      {"+x +y -z corner", {3, 2.5f, -3.5f}, {1.4f, 0.7f, 1}, false, false},
      {"straight in front", {0, 0, -4}, {1, 1, 1}, false, false},
      {"close, inside the slab of two faces", {0.2f, 0.1f, -1.6f}, {1.4f, 0.7f, 1}, false, false},
      {"orthographic from a corner", {-3, 2, -3}, {1.4f, 0.7f, 1}, true, false},
      {"mirrored", {3, 2.5f, -3.5f}, {-1.4f, 0.7f, 1}, false, false},
      {"sheared by a squashed, turned parent", {3, 2.5f, -3.5f}, {1, 1, 1}, false, true},
  };
  const Color bg{0.1f, 0.1f, 0.1f, 1};
  Camera* cam = MakeCamera({0, 0, -4}, bg);
  GameObject* parent = GameObject::Create("Parent");
  GameObject* cube = MakeShape(PrimitiveType::Cube, {0, 0, 0}, {0.8f, 0.5f, 0.2f, 1});
  cube->transform()->SetParent(parent->transform());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cam->orthographic = c.orthographic;
    cam->orthographicSize = 1.5f;
    cam->transform()->SetPosition(c.eye);
    cam->transform()->LookAt(Vector3::zero());
    parent->transform()->SetLocalScale(c.shearedParent ? Vector3{2.0f, 0.6f, 1} : Vector3{1, 1, 1});
    cube->transform()->SetLocalPosition(Vector3::zero());
    cube->transform()->SetLocalEulerAngles(c.shearedParent ? Vector3{0, 40, 30} : Vector3{20, 35, 10});
    cube->transform()->SetLocalScale(c.scale);
    UseMesh(cube, Mesh::Primitive(PrimitiveType::Cube));
    Image octant = Draw();
    long long sent = backend->stats().triangles;
    UseMesh(cube, PlainCopy(PrimitiveType::Cube));
    Image whole = Draw();
    EXPECT_GT(Covered(whole, bg), 200) << "the cube is in view";
    EXPECT_EQ(Differing(octant, whole), 0);
    EXPECT_EQ(backend->stats().triangles, 12);
    bool faceable = !c.shearedParent && c.scale.x > 0;
    EXPECT_EQ(sent, faceable ? 6 : 12) << "three faces of two triangles, or all six where they cannot be told";
  }
}

// Near, a curved shape draws its full mesh; smaller on screen, coarser copies
// whose outline and shading stay within a few pixels of the full one.
TEST_F(GlDetail, CurvedShapesDrawnSmallUseCoarserCopiesThatLookAlike) {
  struct Case {
    PrimitiveType type;
    float distance;
    int segments;  // of the copy expected
  };
  // The test view is 160 x 120 with a 60 degree field (104 pixels a unit at
  // 1 m). The shapes are scaled 0.6: the sphere round the sphere's bounds has
  // a radius of 0.52 (54 / distance pixels on screen), the capsule's and the
  // cylinder's 0.73 (76 / distance); coarse below 48 pixels, coarsest below 8.
  const Case cases[] = {
      {PrimitiveType::Sphere, 1.0f, Mesh::kPrimitiveSegments},
      {PrimitiveType::Sphere, 2.5f, 12},
      {PrimitiveType::Sphere, 6.0f, 12},
      {PrimitiveType::Sphere, 16.0f, 8},
      {PrimitiveType::Capsule, 2.5f, 12},
      {PrimitiveType::Cylinder, 16.0f, 8},
  };
  const Color bg{0.1f, 0.1f, 0.1f, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.type)) + " at " + std::to_string(c.distance) + " m");
    Camera* cam = MakeCamera({0, 0, -c.distance}, bg);
    GameObject* shape = MakeShape(c.type, {0, 0, 0}, {0.3f, 0.7f, 0.3f, 1}, {0.6f, 0.6f, 0.6f});
    shape->transform()->SetEulerAngles({0, 0, 30});
    Image drawn = Draw();
    EXPECT_EQ(backend->stats().triangles,
              static_cast<long long>(Mesh::CreatePrimitive(c.type, c.segments)->triangles.size() / 3));
    UseMesh(shape, PlainCopy(c.type));
    Image full = Draw();
    int area = Covered(full, bg);
    EXPECT_GT(area, 10);
    EXPECT_LE(Differing(drawn, full, 24), std::max(2, area / 12)) << "of " << area << " pixels";
    world->DestroyImmediate(shape);
    world->DestroyImmediate(cam->gameObject());
  }
}

// The back end keeps what it read from a material; each edit between two
// frames shows in the second.
TEST_F(GlDetail, AMaterialEditedBetweenFramesDrawsItsNewState) {
  const Color bg{0.1f, 0.1f, 0.1f, 1};
  MakeCamera({0, 0, -3}, bg);
  GameObject* q = MakeShape(PrimitiveType::Quad, {0, 0, 0}, Color::white(), {2, 2, 1});
  auto m = MaterialOf(q);
  m->SetShader(Shader::Find("Unlit/Color"));
  struct Step {
    const char* what;
    std::function<void(Material&)> edit;
    std::function<bool(Color)> check;
  };
  auto red = [](Color c) { return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f; };
  const Step steps[] = {
      {"unlit red", [](Material& mm) { mm.SetColor(Color::red()); }, red},
      {"nothing changed", [](Material&) {}, red},
      {"blue", [](Material& mm) { mm.SetColor(Color::blue()); }, [](Color c) { return c.b > 0.9f && c.r < 0.1f; }},
      {"a green texture under white",
       [](Material& mm) {
         mm.SetShader(Shader::Find("Unlit/Texture"));
         mm.SetColor(Color::white());
         mm.SetMainTexture(std::make_shared<Texture2D>(1, 1, Color::green()));
       },
       [](Color c) { return c.g > 0.9f && c.r < 0.1f && c.b < 0.1f; }},
      {"the texture's pixels changed in place",
       [](Material& mm) {
         auto t = std::dynamic_pointer_cast<Texture2D>(mm.mainTexture());
         t->SetPixel(0, 0, Color::red());
         t->Apply();
       },
       red},
      {"faded out",
       [](Material& mm) {
         mm.SetShader(Shader::Find("Standard"));
         mm.SetColor({1, 1, 1, 0});
         SetStandardBlendMode(mm, StandardBlendMode::Fade);
       },
       [bg](Color c) { return std::fabs(c.r - bg.r) < 0.02f && std::fabs(c.g - bg.g) < 0.02f; }},
  };
  for (const Step& s : steps) {
    s.edit(*m);
    Color c = Centre(Draw());
    EXPECT_TRUE(s.check(c)) << s.what << ": " << c.r << ", " << c.g << ", " << c.b;
  }
}

// A material's _ZTest picks the depth comparison: Always (8) draws over what
// is nearer, as the pointer's reticle does; without it nearer things hide it.
TEST_F(GlDetail, AnAlwaysDepthTestDrawsOverNearerSurfaces) {
  MakeCamera({0, 0, -3});
  MakeShape(PrimitiveType::Quad, {0, 0, 0}, Color::red(), {2, 2, 1});
  GameObject* behind = MakeShape(PrimitiveType::Quad, {0, 0, 1}, Color::blue(), {0.5f, 0.5f, 1});
  auto m = MaterialOf(behind);
  m->SetShader(Shader::Find("Unlit/Color"));
  m->SetRenderQueue(4000);
  Color hidden = Centre(Draw());
  EXPECT_GT(hidden.r, 0.5f) << "hidden behind the (lit) red quad";
  EXPECT_LT(hidden.b, 0.2f);
  m->SetInt("_ZTest", 8);
  Color c = Centre(Draw());
  EXPECT_GT(c.b, 0.9f);
  EXPECT_LT(c.r, 0.1f);
}

}  // namespace
