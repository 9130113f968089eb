// The tuning values other parts rely on, and their reset with every world.
#include <gtest/gtest.h>

#include "game/core/state/AI_DESIGN_CONSTANTS.h"
#include "game/core/state/Design_Constants.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

// The fixture's world matters even for plain constants, because their values are tied to it.
class DesignConstantsTest : public engine::test::WorldFixture {};

// The percentages are edited in place and the colour table is replaced, and both must come back.
// The fresh table also has one entry, so it is the white colour, not the size, that shows the
// reset.
TEST_F(DesignConstantsTest, StaticArraysStartFreshWithEveryWorld) {
  EXPECT_EQ(Design_Constants::VELOCITY_PERCENTAGE_VALUES.get(), (std::array<int, 4>{12, 20, 40, 60}));
  Design_Constants::VELOCITY_PERCENTAGE_VALUES.get()[0] = 99;
  Design_Constants::BALL_VELOCITY_COLORS = MakeColorTable({engine::Color::red()});
  // The old world has to be gone before the new one is made, so the pointer is emptied first.
  world.reset();
  world = std::make_unique<engine::World>();
  EXPECT_EQ(Design_Constants::VELOCITY_PERCENTAGE_VALUES.get()[0], 12);
  EXPECT_EQ(ColorAt(Design_Constants::BALL_VELOCITY_COLORS, 0), engine::Color::white());
  EXPECT_EQ(Design_Constants::BALL_VELOCITY_COLORS.get()->size(), 1u);
}

// The map bounds are the lowest corner followed by the highest, 60 by 20 by 118 units. Retuning
// one of these values means changing it here too.
TEST_F(DesignConstantsTest, ValuesOtherPartsSteerBy) {
  EXPECT_EQ(Design_Constants::MAP_BOUNDS.get()[0], engine::Vector3(-30, -5, -68));
  EXPECT_EQ(Design_Constants::MAP_BOUNDS.get()[1], engine::Vector3(30, 15, 50));
  EXPECT_EQ(Design_Constants::AMBUSH_ZOMBIE_IDLE_TIMES.get(), (std::array<float, 2>{8.0f, 11.0f}));
  EXPECT_FLOAT_EQ(Design_Constants::PLAYER_HEIGHT_ADJUST, 1.2f);
  EXPECT_FLOAT_EQ(Design_Constants::RESET_ROTATION_PREVENTER, 1.5f);
  EXPECT_FLOAT_EQ(Design_Constants::PLAYER_ROTATION_DEBOUNCE, 0.1f);
  EXPECT_EQ(Design_Constants::BALL_LAUNCH_TYPE, BallLaunchType::STANDARD_SHOOT);
  EXPECT_FLOAT_EQ(AI_DESIGN_CONSTANTS::MINIMUM_TELEPORT_TIME, 4.0f);
}

}  // namespace
}  // namespace game
