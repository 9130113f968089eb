// The projected canvas as the drawing back end shows it: the hidden camera
// draws the canvas into its texture and the mesh in front of the eye shows
// it; a desktop mouse click on the mesh presses the canvas's button.
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/RectTransform.h"
#include "game/core/input/ControllerUIPointer.h"
#include "game/meshui/PlyxMesh.h"
#include "tests/engine/gl/GlFixture.h"
#include "tests/game/core/support/GameTestTypes.h"

using namespace engine;
using namespace game;

namespace {

class ProjectedPicture : public engine::test::GlWorld {
 protected:
  void SetUp() override {
    GlWorld::SetUp();
    if (IsSkipped()) return;
    game::test::RegisterAllTypes();
    engine::RegisterPhysicsTypes();
  }
  // A 100 x 100 canvas far below: red on its left half, a green button on its right half.
  ui::Canvas* MakeHandUI() {
    GameObject* go = GameObject::Create("HandUI");
    go->transform()->SetPosition({0, -1000, 0});
    go->AddComponent<ui::RectTransform>()->SetSizeDelta({100, 100});
    auto* c = go->AddComponent<ui::Canvas>();
    c->renderMode = ui::RenderMode::WorldSpace;
    go->AddComponent<ui::GraphicRaycaster>();
    auto half = [&](const char* name, float x, Color col) {
      GameObject* e = GameObject::Create(name, go->transform());
      auto* rt = e->AddComponent<ui::RectTransform>();
      rt->SetSizeDelta({50, 100});
      rt->SetAnchoredPosition({x, 0});
      e->AddComponent<ui::Image>()->color = col;
      return e;
    };
    half("Left", -25, {1, 0, 0, 1});
    button = half("Quit", 25, {0, 1, 0, 1})->AddComponent<ui::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    return c;
  }
  // A 2 x 2 quad 3 units in front of the eye, showing the canvas.
  PlyxMesh* MakeMesh(ui::Canvas* canvas, render::Camera* eye) {
    GameObject* go = game::test::MakeInactive("HandUIMesh");
    go->transform()->SetLocalScale({2, 2, 1});
    go->AddComponent<render::MeshFilter>()->sharedMesh = render::Mesh::Primitive(render::PrimitiveType::Quad);
    go->AddComponent<render::MeshRenderer>();
    auto* m = go->AddComponent<PlyxMesh>();
    m->CanvasToProject = canvas;
    m->UseCamera = eye;
    go->SetActive(true);
    return m;
  }
  ui::Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ProjectedPicture, TheMeshShowsTheCanvasAndAMouseClickOnItPressesTheButton) {
  render::Camera* eye = MakeCamera({0, 0, -3});
  eye->cullingMask = ~(1 << LayerMask::NameToLayer("UI"));  // the player's cameras do not draw the canvases' layer
  MakeMesh(MakeHandUI(), eye);
  Draw();  // set-up happens before this frame's drawing; draw once more so the texture is surely filled
  render::Image frame = Draw();
  if (const char* out = std::getenv("STACKFALL_PICTURE_DIR")) {
    std::string err;
    render::WritePng(std::string(out) + "/projected_hand_ui.png", frame, err);
  }
  Color left = Pixel(frame, kWidth / 2 - 10, kHeight / 2);
  Color right = Pixel(frame, kWidth / 2 + 10, kHeight / 2);
  EXPECT_TRUE(left.r > 0.5f && left.g < 0.3f) << left.r << " " << left.g << " " << left.b;
  EXPECT_TRUE(right.g > 0.5f && right.r < 0.3f) << right.r << " " << right.g << " " << right.b;
  // Beyond the mesh the eye sees its own background, not the canvas.
  Color corner = Pixel(frame, 2, 2);
  EXPECT_TRUE(corner.r < 0.2f && corner.g < 0.2f) << corner.r << " " << corner.g << " " << corner.b;

  // The desktop: no headset back end, so the interface pointer is the mouse.
  GameObject* es = GameObject::Create("EventSystem");
  es->AddComponent<ui::EventSystem>();
  es->AddComponent<ui::PointerInputModule>();
  es->AddComponent<ControllerUIPointer>();
  auto& mouse = InputSystem::Current().state();
  // A left click with the mouse over a point of the mesh, a frame drawn at each step.
  auto clickAt = [&](Vector3 world) {
    Vector3 screen = eye->WorldToScreenPoint(world);
    mouse.SetMousePosition({screen.x, screen.y});
    Draw();
    mouse.SetMouseButton(MouseButton::Left, true);
    Draw();
    mouse.SetMouseButton(MouseButton::Left, false);
    Draw();
  };
  clickAt({0.5f, 0, 0});
  EXPECT_EQ(clicks, 1);
  // On the red half there is no button: no click.
  clickAt({-0.5f, 0, 0});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
