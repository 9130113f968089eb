/*
 * Draws small scenes with the real OpenGL back end and reads the picture back for tests to check.
 * The context must exist before the back end is made and must outlast it. A test makes a camera
 * and shapes, then Draw runs one frame and returns the centre eye's image.
 */
#include "tests/engine/gl/GlFixture.h"

#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiTypes.h"

namespace engine::test {

void GlWorld::SetUp() {
  // The rasteriser would take every core; the suite runs several tests at once.
  setenv("LP_NUM_THREADS", "2", 0);
  WorldFixture::SetUp();
  RegisterRenderTypes();
  RegisterUiTypes();
  std::string err;
  context = gl::EglContext::Create(err);
  // The skip leaves SetUp at once, so no back end is made, but TearDown still runs.
  if (!context) GTEST_SKIP() << "no OpenGL here: " << err;
  auto b = gl::GlRenderBackend::Create(err);
  ASSERT_TRUE(b) << err;
  // The render system takes ownership below; this plain pointer is good only until TearDown
  // replaces the back end.
  backend = b.get();
  world->GetSubsystem<render::RenderSystem>().SetBackend(std::move(b));
  render::Screen::SetResolution(kWidth, kHeight);
}

void GlWorld::TearDown() {
  // The back end's GL objects go before the context.
  if (world) world->GetSubsystem<render::RenderSystem>().SetBackend(nullptr);
  WorldFixture::TearDown();
  context.reset();
}

render::Camera* GlWorld::MakeCamera(Vector3 position, Color background) {
  GameObject* go = GameObject::Create("Camera");
  go->transform()->SetPosition(position);
  auto* cam = go->AddComponent<render::Camera>();
  cam->clearFlags = render::CameraClearFlags::SolidColor;
  cam->backgroundColor = background;
  return cam;
}

GameObject* GlWorld::MakeShape(render::PrimitiveType type, Vector3 position, Color c, Vector3 scale) {
  GameObject* go = GameObject::Create("Shape");
  go->transform()->SetPosition(position);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<render::MeshFilter>()->sharedMesh = render::Mesh::Primitive(type);
  auto* mr = go->AddComponent<render::MeshRenderer>();
  // Each shape gets its own material, so editing one leaves the others alone.
  auto m = std::make_shared<render::Material>();
  m->SetColor(c);
  mr->SetSharedMaterial(m);
  return go;
}

std::shared_ptr<render::Material> GlWorld::MaterialOf(GameObject* go) {
  return go->GetComponent<render::MeshRenderer>()->sharedMaterial();
}

render::Image GlWorld::Draw() {
  Frames(1);
  return backend->ReadCentreEye();
}

Color GlWorld::Pixel(const render::Image& img, int x, int y) {
  // Four bytes a pixel, rows without padding: in an image 160 wide, pixel (2, 1) starts at (160 +
  // 2) * 4 = 648.
  size_t i = (size_t(y) * size_t(img.width) + size_t(x)) * 4;
  return {img.rgba[i] / 255.0f, img.rgba[i + 1] / 255.0f, img.rgba[i + 2] / 255.0f, img.rgba[i + 3] / 255.0f};
}

}  // namespace engine::test
