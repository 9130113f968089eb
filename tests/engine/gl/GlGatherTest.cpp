// What the OpenGL back end keeps from one frame to the next to draw a big
// level quickly must follow the world: the renderers it picked out of the
// world's components, the parents' matrices it shares within a frame, and the
// copy of a render texture that draws sample.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Transform.h"
#include "engine/gl/GlMaterialCache.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlScene.h"
#include "engine/gl/GlTextureCache.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "tests/engine/gl/GlFixture.h"

using namespace engine;
using namespace engine::render;
using namespace engine::test;

namespace {

class GlGather : public GlWorld {
 protected:
  static bool IsRed(Color c) { return c.r > 0.5f && c.g < 0.2f; }
  static bool IsGreen(Color c) { return c.g > 0.5f && c.r < 0.2f; }
  static bool IsBackground(Color c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.2f; }
  // The view's left and right thirds, where the shapes of these tests stand.
  static Color Left(const Image& img) { return Pixel(img, img.width / 4, img.height / 2); }
  static Color Right(const Image& img) { return Pixel(img, img.width * 3 / 4, img.height / 2); }
};

// Made, switched off, freed, or stripped of its mesh filter after a first
// frame: each change shows in the very next frame.
TEST_F(GlGather, RenderersMadeOrFreedAfterAFrameShowInTheNextOne) {
  MakeCamera({0, 0, -4});
  GameObject* red = MakeShape(PrimitiveType::Cube, {-1.2f, 0, 0}, {1, 0, 0, 1});
  Image img = Draw();
  ASSERT_TRUE(IsRed(Left(img)));
  ASSERT_TRUE(IsBackground(Right(img)));

  GameObject* green = MakeShape(PrimitiveType::Cube, {1.2f, 0, 0}, {0, 1, 0, 1});
  img = Draw();
  EXPECT_TRUE(IsGreen(Right(img))) << "a renderer made after the first frame";

  red->SetActive(false);
  EXPECT_TRUE(IsBackground(Left(Draw()))) << "an object switched off";
  red->SetActive(true);
  EXPECT_TRUE(IsRed(Left(Draw()))) << "switched on again";

  world->DestroyImmediate(red);
  img = Draw();
  EXPECT_TRUE(IsBackground(Left(img))) << "a renderer freed";
  EXPECT_TRUE(IsGreen(Right(img)));

  world->DestroyImmediate(green->GetComponent<MeshFilter>());
  EXPECT_TRUE(IsBackground(Right(Draw()))) << "a renderer whose mesh filter was freed draws nothing";
  green->AddComponent<MeshFilter>()->sharedMesh = Mesh::Primitive(PrimitiveType::Sphere);
  EXPECT_TRUE(IsGreen(Right(Draw()))) << "a mesh filter added again";
}

// The gathered matrices are each renderer's world matrix exactly, down to
// the bit, through chains of parents shared by several renderers, and follow
// a parent moved between frames.
TEST_F(GlGather, EveryRenderersMatrixIsItsWorldMatrixBitForBit) {
  GameObject* root = GameObject::Create("Root");
  root->transform()->SetPosition({0.3f, -1.7f, 2.9f});
  root->transform()->SetEulerAngles({11, 23, -7});
  root->transform()->SetLocalScale({1.1f, 0.9f, 1.3f});
  std::vector<Transform*> parents{root->transform()};
  for (int depth = 1; depth < 4; ++depth) {
    GameObject* p = GameObject::Create("Level", parents.back());
    p->transform()->SetLocalPosition({0.7f * float(depth), 0.2f, -0.4f});
    p->transform()->SetLocalEulerAngles({3.0f * float(depth), -17, 29});
    parents.push_back(p->transform());
  }
  std::vector<MeshRenderer*> renderers;
  for (int i = 0; i < 12; ++i) {
    GameObject* block = MakeShape(PrimitiveType::Cube, {}, {0.5f, 0.4f, 0.3f, 1});
    block->transform()->SetParent(parents[size_t(i) % parents.size()], false);
    block->transform()->SetLocalPosition({0.1f * float(i), 0.37f, -0.05f * float(i)});
    block->transform()->SetLocalEulerAngles({float(i) * 7, 5, float(i) * -3});
    renderers.push_back(block->GetComponent<MeshRenderer>());
  }
  gl::GlMeshCache meshes;
  gl::GlMaterialCache materials;
  gl::GlTextureCache textures;
  gl::GlScene scene;
  auto expectExact = [&](const char* when) {
    scene.Gather(*world, meshes, materials, textures);
    ASSERT_EQ(scene.meshes.size(), renderers.size()) << when;
    // Items come in the world's order of components, which is the order the renderers were made in.
    for (size_t i = 0; i < renderers.size(); ++i) {
      Matrix4x4 want = renderers[i]->transform()->localToWorldMatrix();
      EXPECT_EQ(std::memcmp(want.m, scene.meshes[i].model.m, sizeof want.m), 0) << when << ", renderer " << i;
    }
  };
  expectExact("first frame");
  parents[1]->SetLocalEulerAngles({40, 2, -9});
  root->transform()->SetPosition({-2, 0.5f, 1});
  expectExact("after the parents moved");
  renderers[5]->transform()->SetParent(parents[3], false);
  expectExact("after a renderer changed parents");
}

// A mesh showing a render texture shows what its camera drew in the same
// frame, frame after frame (the copy that draws sample is made anew each
// time the texture is drawn into).
TEST_F(GlGather, AMeshShowsWhatItsRenderTextureGotInTheSameFrame) {
  Camera* hidden = MakeCamera({100, 0, -3}, {1, 0, 0, 1});
  auto rt = std::make_shared<RenderTexture>(16, 16);
  hidden->targetTexture = rt;
  MakeCamera({0, 0, -3});
  GameObject* screen = MakeShape(PrimitiveType::Quad, {0, 0, 0}, {1, 1, 1, 1}, {3, 3, 1});
  auto m = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
  m->SetMainTexture(rt);
  screen->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
  EXPECT_TRUE(IsRed(Centre(Draw()))) << "the hidden camera's red, in the first frame it was drawn";
  hidden->backgroundColor = {0, 1, 0, 1};
  EXPECT_TRUE(IsGreen(Centre(Draw()))) << "its green, in the frame it changed";
  hidden->backgroundColor = {1, 0, 0, 1};
  EXPECT_TRUE(IsRed(Centre(Draw())));
}

}  // namespace
