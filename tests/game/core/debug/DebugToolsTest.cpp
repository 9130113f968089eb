// The frame-time readout (a tenth of the frame time in its first frame, settled
// within a few dozen frames, 0 fps at zero time) and the error list (one line
// per error, none for warnings, no recursion from an error inside its own
// handling, nothing after it is destroyed).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/core/debug/ConsoleError.h"
#include "game/core/debug/TempFPSDisplay.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game::test {
namespace {

class DebugToolsTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
  }
  ConsoleError* MakeConsole(bool withText = true) {
    engine::GameObject* tmpl = engine::GameObject::Create("ErrorLine");
    if (withText) engine::GameObject::Create("Text", tmpl->transform())->AddComponent<engine::ui::Text>();
    tmpl->SetActive(false);
    parent = engine::GameObject::Create("Lines")->transform();
    auto* c = engine::GameObject::Create("ConsoleError")->AddComponent<ConsoleError>();
    c->lineTemplate = tmpl;
    c->parent = parent;
    Frames(1);
    return c;
  }
  engine::Transform* parent = nullptr;
};

TEST_F(DebugToolsTest, FrameTimeReadoutSettlesFromATenth) {
  auto* go = engine::GameObject::Create("FrameTime");
  auto* mesh = go->AddComponent<engine::render::TextMesh>();
  go->AddComponent<TempFPSDisplay>();
  Frames(1);
  EXPECT_EQ(mesh->text, "1.4 ms (720 fps)");
  Frames(59);
  EXPECT_EQ(mesh->text, "13.9 ms (72 fps)");
  EXPECT_EQ(TempFPSDisplay::Reading(0.0f), "0.0 ms (0 fps)");
}

TEST_F(DebugToolsTest, EachErrorAddsOneLineAndWarningsNone) {
  ConsoleError* c = MakeConsole();
  engine::Log::Warning("a warning");
  engine::Log::Info("information");
  EXPECT_EQ(parent->children().size(), 0u);
  for (int i = 0; i < 3; ++i) engine::Log::Error("error " + std::to_string(i));
  ASSERT_EQ(parent->children().size(), 3u);
  EXPECT_EQ(c->linesShown, 3);
  EXPECT_EQ(parent->children()[2]->gameObject()->GetComponentInChildren<engine::ui::Text>()->text, "error 2");
  EXPECT_TRUE(parent->children()[0]->gameObject()->activeSelf());
}

TEST_F(DebugToolsTest, AnErrorLoggedWhileHandlingOneAddsNoLine) {
  ConsoleError* c = MakeConsole();
  // Each line's copy logs an error when it is created (a tower handler with no undo store).
  c->lineTemplate->AddComponent<NestedTowerHandler>();
  engine::Log::Error("outside");
  EXPECT_EQ(c->linesShown, 1);
  EXPECT_EQ(parent->children().size(), 1u);
}

TEST_F(DebugToolsTest, ADestroyedListHearsNothing) {
  ConsoleError* c = MakeConsole();
  engine::Destroy(c->gameObject());
  Frames(1);
  engine::Log::Error("after");
  EXPECT_EQ(parent->children().size(), 0u);
}

}  // namespace
}  // namespace game::test
