#pragma once
// A projected canvas in a small scene: an eye camera at the origin looking
// along +Z, a 2 x 1 quad 5 units ahead (the mesh), and a world-space canvas
// far below with a button, plus an event system fed by a scripted pointer.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "game/meshui/PlyxMesh.h"
#include "tests/engine/ui/EventTestSupport.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game::test {

class MeshUi : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
    engine::RegisterPhysicsTypes();
    eye = engine::test::MakeEye();
  }
  /// A world-space canvas of w x h units at (0, -1000, 0) facing -Z, with a
  /// GraphicRaycaster and a 200 x 100 "Quit" button at its centre.
  engine::ui::Canvas* MakeCanvas(const std::string& name = "HandUI", engine::Vector2 size = {1000, 500}) {
    engine::ui::Canvas* c = engine::test::MakeWorldCanvas(name, {0, -1000, 0}, size, nullptr);
    c->worldCamera = nullptr;
    button = engine::test::MakeImage("Quit", c->transform(), {0, 0}, {200, 100})
                 ->gameObject()
                 ->AddComponent<engine::ui::Button>();
    button->onClick.AddListener([this] { ++clicks; });
    return c;
  }
  /// The mesh object: a quad scaled to 2 x 1 at (0, 0, 5), with a renderer; PlyxMesh made inactive-first
  /// so its fields are set before it is created.
  PlyxMesh* MakeMesh(engine::ui::Canvas* canvas, float factor = 0.5f, const std::string& name = "Hand") {
    engine::GameObject* go = MakeInactive(name);
    go->transform()->SetPosition({0, 0, 5});
    go->transform()->SetLocalScale({2, 1, 1});
    go->AddComponent<engine::render::MeshFilter>()->sharedMesh =
        engine::render::Mesh::Primitive(engine::render::PrimitiveType::Quad);
    go->AddComponent<engine::render::MeshRenderer>();
    PlyxMesh* m = go->AddComponent<PlyxMesh>();
    m->CanvasToProject = canvas;
    m->UseCamera = eye;
    m->ResolutionFactor = factor;
    go->SetActive(true);
    return m;
  }
  /// An event system whose pointer the test moves.
  engine::test::ScriptedPointer* MakeSystem() {
    engine::GameObject* go = engine::GameObject::Create("EventSystem");
    go->AddComponent<engine::ui::EventSystem>();
    module = go->AddComponent<engine::ui::PointerInputModule>();
    return go->AddComponent<engine::test::ScriptedPointer>();
  }
  /// The screen point of a world point for the eye.
  engine::Vector2 At(engine::Vector3 world) const { return engine::test::ScreenOf(eye, world); }

  engine::render::Camera* eye = nullptr;
  engine::ui::Button* button = nullptr;
  engine::ui::PointerInputModule* module = nullptr;
  int clicks = 0;
  // The mesh spans x -1..1, y -0.5..0.5 at z 5.
  const engine::Vector3 kCentre{0, 0, 5}, kOffMesh{0, 2, 5};
};

}  // namespace game::test
