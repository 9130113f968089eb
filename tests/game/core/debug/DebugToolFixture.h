#pragma once
// A world for the debug tools: the game's types, a scripted live back end whose
// Pressed buttons a test sets, and objects with a renderer or a text mesh.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/core/input/Controls.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game::test {

/// A back end whose table says Pressed for the buttons in `pressed`, None for the rest.
class PressedControls : public Controls {
 public:
  std::set<ZelkButton> pressed;
  ButtonState GetButtonState(ZelkButton b) const override {
    return pressed.count(b) ? ButtonState::Pressed : ButtonState::None;
  }
};

class DebugToolFixture : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
  }
  void TearDown() override {
    Controls::Instance = engine::Handle<Controls>();
    WorldFixture::TearDown();
  }
  /// A scripted back end, made the live one.
  PressedControls* LiveControls() {
    auto* c = engine::GameObject::Create("Scripted")->AddComponent<PressedControls>();
    Controls::Instance = engine::Handle<Controls>(c);
    return c;
  }
  /// An inactive object with a renderer over a white material (activate it to create its tools).
  engine::GameObject* WithRenderer(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    auto mat = std::make_shared<engine::render::Material>();
    mat->SetColor(engine::Color::white());
    go->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(mat);
    return go;
  }
  int Warnings(const char* fragment) const { return log->Count(engine::LogLevel::Warning, fragment); }
};

}  // namespace game::test
