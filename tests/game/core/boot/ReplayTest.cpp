// Scripted input replayed over the authored boot and the opening: the same
// timeline the headless runner takes (tests/game/core/boot/data/turn_and_speed.json),
// which skips the opening with the shared skip_opening and counts its own
// clicks from the start of play.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Timeline.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/XrSystem.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/game/core/support/Opening.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

class ReplayTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
    engine::InputSystem::Current();
    engine::xr::XrSystem::Current();
    std::string err;
    ASSERT_TRUE(world->GetSubsystem<engine::Timeline>().Load(STACKFALL_GAME_TEST_DATA "/turn_and_speed.json", err))
        << err;
    ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);
    pc = engine::FindObjectOfType<PlayerController>();
    ASSERT_NE(pc, nullptr);
  }
  float Yaw() const { return pc->P()->eulerAngles().y; }
  float Speed() const { return DataStorage::instance.get()->Ball_Velocity; }
  PlayerController* pc = nullptr;
};

TEST_F(ReplayTest, EdgeClicksTurnAndStepTheSpeedOncePlayHasBegun) {
  // The timeline skips the opening itself; its own clicks count from play.
  for (int i = 0; i < 30 * 72 && !test::OpeningReached("play"); ++i) Frames(1);
  ASSERT_TRUE(test::OpeningReached("play"));
  Seconds(0.4f);
  EXPECT_NEAR(Yaw(), 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(Speed(), 15.2f);
  Seconds(0.3f);
  EXPECT_NEAR(Yaw(), 45.0f, 0.01f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Speed(), 21.8f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Speed(), 5.96f);
  EXPECT_NEAR(Yaw(), 45.0f, 0.01f);
}

}  // namespace
}  // namespace game
