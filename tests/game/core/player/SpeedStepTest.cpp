// The speed step's wrap at both ends of the step table; the steps through the
// rig's back end are in PlayerControllerTest.
#include <gtest/gtest.h>

#include "game/core/player/SpeedStep.h"

namespace game::test {
namespace {

TEST(SpeedStepTest, StepsWrapAtBothEndsOfTheTable) {
  struct Case {
    int step, delta, count, expected;
  };
  for (Case c : {Case{0, 1, 4, 1}, Case{2, 1, 4, 3}, Case{3, 1, 4, 0}, Case{1, -1, 4, 0}, Case{0, -1, 4, 3},
                 Case{4, -1, 5, 3}, Case{4, 1, 5, 0}})
    EXPECT_EQ(SpeedStep::Wrapped(c.step, c.delta, c.count), c.expected)
        << c.step << (c.delta > 0 ? " up" : " down") << " of " << c.count;
}

}  // namespace
}  // namespace game::test
