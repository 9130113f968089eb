// The authored rig driven through the simulated Go remote: an edge click on
// the touchpad turns the player by 45 degrees, the top edge steps the speed.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/xr/XrSystem.h"
#include "game/core/input/ControllerPointer.h"
#include "game/core/input/Controls.h"
#include "game/core/platform/PlatformManager.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/Design_Constants.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::Vector2;
using engine::xr::Axis;
using engine::xr::Control;
using engine::xr::Hand;

class RigInputTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
    PlatformManager::SetPlatformForTests(Platform::Oculus_Go);
    engine::xr::XrSystem::Current().devices().Configure(engine::xr::HeadsetFamily::Oculus_Go);
    std::string err;
    engine::GameObject* rig = engine::Instantiate(engine::TemplateRef::Get("PlayerRig", err));
    ASSERT_NE(rig, nullptr) << err;
    pc = rig->GetComponent<PlayerController>();
    Frames(2);
  }
  /// Clicks the pad at `at` for one frame, then lets go.
  void ClickEdge(Vector2 at) {
    auto& d = engine::xr::XrSystem::Current().devices();
    ASSERT_TRUE(d.SetTouched(Hand::Right, Control::Touchpad, true));
    ASSERT_TRUE(d.SetAxis(Hand::Right, Axis::Touchpad, at));
    ASSERT_TRUE(d.SetPressed(Hand::Right, Control::Touchpad, true));
    Frames(1);
    ASSERT_TRUE(d.SetPressed(Hand::Right, Control::Touchpad, false));
    ASSERT_TRUE(d.SetTouched(Hand::Right, Control::Touchpad, false));
    Frames(1);
  }
  PlayerController* pc = nullptr;
};

TEST_F(RigInputTest, EdgeClicksTurnAndStepTheSpeed) {
  ASSERT_NE(Controls::Live(), nullptr);
  DataStorage* ds = engine::GameObject::Create("GameState")->AddComponent<DataStorage>();
  ClickEdge({0.9f, 0.0f});
  Seconds(0.2f);
  EXPECT_NEAR(pc->P()->eulerAngles().y, 45.0f, 0.01f);
  ClickEdge({-0.9f, 0.0f});
  Seconds(0.2f);
  EXPECT_NEAR(pc->P()->eulerAngles().y, 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(ds->Ball_Velocity, 15.2f);
  ClickEdge({0.0f, 0.9f});
  EXPECT_FLOAT_EQ(ds->Ball_Velocity, 21.8f);
  ClickEdge({0.0f, 0.9f});
  EXPECT_FLOAT_EQ(ds->Ball_Velocity, 5.96f);
}

// The back end casts the pointer and tints the reticle (order::kInputBackEnd)
// before the rig steps the speed (order::kPlayerController), so the reticle
// shows a new speed step's colour one frame after the step: 14 ms at 72 Hz,
// never seen, and the step stays after every reader of the button table. The
// step and the launch speed themselves change in the press frame.
TEST_F(RigInputTest, TheReticleTakesANewSpeedColourOneFrameAfterTheStep) {
  DataStorage* ds = engine::GameObject::Create("GameState")->AddComponent<DataStorage>();
  const engine::Color steps[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  Design_Constants::BALL_VELOCITY_COLORS = MakeColorTable({steps[0], steps[1], steps[2], steps[3]});
  auto* reticle = pc->gameObject()->GetComponentInChildren<ControllerPointer>(true);
  ASSERT_NE(reticle, nullptr);
  auto colour = [&] { return reticle->materialForTest()->GetColor("_Color"); };
  Frames(1);
  ASSERT_NE(reticle->materialForTest(), nullptr);
  const int before = ds->currentSpeedIterator;
  EXPECT_EQ(colour(), steps[before]);

  auto& d = engine::xr::XrSystem::Current().devices();
  ASSERT_TRUE(d.SetTouched(Hand::Right, Control::Touchpad, true));
  ASSERT_TRUE(d.SetAxis(Hand::Right, Axis::Touchpad, {0.0f, 0.9f}));
  ASSERT_TRUE(d.SetPressed(Hand::Right, Control::Touchpad, true));
  int frames = 0;
  while (ds->currentSpeedIterator == before && frames < 4) {
    Frames(1);
    ++frames;
    if (frames == 1) {
      ASSERT_TRUE(d.SetPressed(Hand::Right, Control::Touchpad, false));
      ASSERT_TRUE(d.SetTouched(Hand::Right, Control::Touchpad, false));
    }
  }
  const int after = ds->currentSpeedIterator;
  ASSERT_NE(after, before) << "the top edge did not step the speed";
  EXPECT_EQ(colour(), steps[before]) << "the step's own frame still shows the old colour";
  Frames(1);
  EXPECT_EQ(colour(), steps[after]);
}

}  // namespace
}  // namespace game
