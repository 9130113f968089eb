// Latching of keys, buttons and mouse motion, without a World.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "tests/support/TestNames.h"

using namespace engine;

namespace {
// What is fed between two latches, and the state each latch must show ("HDU" codes).
struct LatchCase {
  // Names the generated test and appears in its failure messages, so it should differ between
  // cases.
  const char* what;
  // An empty inner list is a frame without any feed, in which a held key has to stay held.
  std::vector<std::vector<bool>> feedsPerFrame;  // raw states fed in order within each frame
  // Needs one entry for each entry of feedsPerFrame, because the test reads both with the same
  // index.
  std::vector<std::string> expected;             // one code per frame
};

// H means held at the latch, D went down and U went up since the latch before. Releasing and
// pressing a held key in one frame therefore gives all three, HDU, while a tap gives DU with no H.
const LatchCase kLatchCases[] = {
    {"a press is down in exactly one frame and held after it",
     {{true}, {}, {}, {false}, {}},
     {"HD", "H", "H", "U", ""}},
    {"press and release within one frame show both", {{true, false}, {}}, {"DU", ""}},
    {"release and press again within one frame while held", {{true}, {false, true}, {}}, {"HD", "HDU", "H"}},
    {"a repeated press (key repeat) is not a second went-down", {{true}, {true}, {true}}, {"HD", "H", "H"}},
    {"a release with nothing held reports nothing", {{false}, {}}, {"", ""}},
    {"two taps within one frame are one down and one up", {{true, false, true, false}, {}}, {"DU", ""}},
};

class Latching : public ::testing::TestWithParam<LatchCase> {};

TEST_P(Latching, KeysAndMouseButtonsFollowTheSameRules) {
  const LatchCase& c = GetParam();
  InputState s;
  // The state is kept from frame to frame, since what a latch shows depends on what was held at
  // the one before.
  for (size_t f = 0; f < c.feedsPerFrame.size(); ++f) {
    for (bool raw : c.feedsPerFrame[f]) {
      s.SetKey(KeyCode::Space, raw);
      s.SetMouseButton(MouseButton::Right, raw);
    }
    s.Latch();
    EXPECT_EQ(s.keyState(KeyCode::Space).Code(), c.expected[f]) << c.what << ", frame " << f;
    EXPECT_EQ(s.mouseButtonState(MouseButton::Right).Code(), c.expected[f]) << c.what << ", frame " << f;
    // The query for a single edge has to agree with the D in the code.
    EXPECT_EQ(s.GetKeyDown(KeyCode::Space), c.expected[f].find('D') != std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Input, Latching, ::testing::ValuesIn(kLatchCases), engine::test::ByField(&LatchCase::what));

TEST(InputState, FeedsBetweenLatchesAreInvisibleUntilTheLatch) {
  InputState s;
  s.Latch();
  s.SetKey(KeyCode::A, true);
  s.AddMouseMotion(2, 1);
  EXPECT_FALSE(s.GetKey(KeyCode::A));
  EXPECT_EQ(s.mouseDelta(), (Vector2{0, 0}));
  s.Latch();
  EXPECT_TRUE(s.GetKeyDown(KeyCode::A));
  EXPECT_EQ(s.mouseDelta(), (Vector2{2, 1}));
}

TEST(InputState, MouseMotionIsSummedWithinAFrameAndStartsAfreshEachFrame) {
  InputState s;
  s.AddMouseMotion(1.0f, -0.5f);
  s.AddMouseMotion(0.5f, -0.25f);
  s.AddScroll(1.0f);
  s.Latch();
  // The axis gives the plain sum of the frame's motion, 1.0 + 0.5 = 1.5, with no scaling or
  // smoothing. The next latch, with nothing fed, brings it back to 0.
  EXPECT_FLOAT_EQ(s.GetAxis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(s.GetAxis("Mouse Y"), -0.75f);
  EXPECT_FLOAT_EQ(s.GetAxis("Mouse ScrollWheel"), 1.0f);
  s.Latch();
  EXPECT_FLOAT_EQ(s.GetAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(s.GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputState, AnUnknownAxisReadsZeroAndIsReportedOncePerName) {
  LogCapture log;
  InputState s;
  s.AddMouseMotion(3, 3);
  s.Latch();
  // The same name is read twice but logged once, and the second unknown name still gets its own
  // report, so the record is kept per name.
  EXPECT_EQ(s.GetAxis("Mouse Z"), 0.0f);
  EXPECT_EQ(s.GetAxis("Mouse Z"), 0.0f);
  EXPECT_EQ(s.GetAxis("Horizontal"), 0.0f);
  EXPECT_EQ(log.Count(LogLevel::Error, "no axis named \"Mouse Z\""), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "no axis named \"Horizontal\""), 1);
}

TEST(InputState, ReleaseAllLetsGoOfEverythingOnce) {
  InputState s;
  s.SetKey(KeyCode::LeftAlt, true);
  s.SetMouseButton(MouseButton::Left, true);
  s.Latch();
  // Works as a feed like any other: the releases show at the next latch, and one latch later the
  // up edge is gone.
  s.ReleaseAll();
  s.Latch();
  EXPECT_TRUE(s.GetKeyUp(KeyCode::LeftAlt));
  EXPECT_TRUE(s.GetMouseButtonUp(MouseButton::Left));
  EXPECT_FALSE(s.anyKey());
  s.Latch();
  EXPECT_FALSE(s.GetKeyUp(KeyCode::LeftAlt));
}

TEST(InputState, OutOfRangeCodesReadNothingAndFeedNothing) {
  InputState s;
  // The codes are far outside the enum's range, so both feeding and reading have to check the
  // range before they look anything up. None is refused as a key as well.
  s.SetKey(static_cast<KeyCode>(9999), true);
  s.SetKey(KeyCode::None, true);
  s.SetMouseButton(static_cast<MouseButton>(7), true);
  s.Latch();
  EXPECT_FALSE(s.GetKey(static_cast<KeyCode>(9999)));
  EXPECT_FALSE(s.GetMouseButton(static_cast<MouseButton>(7)));
  EXPECT_FALSE(s.anyKey());
}

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
  // Starts at 1, past KeyCode::None, and runs up to Count, so a key added to the enum without a
  // name that parses back fails here.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    auto k = static_cast<KeyCode>(i);
    auto parsed = ParseKeyCode(KeyName(k));
    ASSERT_TRUE(parsed) << KeyName(k);
    EXPECT_EQ(*parsed, k) << KeyName(k);
  }
  // Parsing also takes a lower-case letter, and a bare digit stands for the Alpha key.
  EXPECT_EQ(ParseKeyCode("a"), KeyCode::A);
  EXPECT_EQ(ParseKeyCode("7"), KeyCode::Alpha7);
  EXPECT_FALSE(ParseKeyCode("Escap"));
  EXPECT_FALSE(ParseKeyCode(""));
}
}  // namespace
