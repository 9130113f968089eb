// The keyboard and mouse inside a world: latched in BeginFrame, fed by the timeline.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Timeline.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::test;

namespace {
class InputWorld : public WorldFixture {
 protected:
  // The base class makes the world, so it has to run first. The result of Current() is dropped:
  // the call is there only for its effect, before a timeline is loaded or a frame runs.
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterInputTypes();
    InputSystem::Current();
  }
  // The name given here is the one that error messages carry, as the test of the bad event
  // expects. Loading has to succeed even when an event names an unknown key.
  void Play(const char* json) {
    std::string error;
    ASSERT_TRUE(world->GetSubsystem<Timeline>().LoadJson(Json::parse(json), "test.json", error)) << error;
  }
};

TEST_F(InputWorld, ATimedKeyTapShowsDownAndUpInExactlyOneFrame) {
  Play(R"({"events": [{"frame": 3, "do": "key_tap", "key": "Escape"}]})");
  for (int frame = 1; frame <= 5; ++frame) {
    Frames(1);
    bool expected = frame == 3;
    EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), expected) << "frame " << frame;
    EXPECT_EQ(Input::GetKeyUp(KeyCode::Escape), expected) << "frame " << frame;
    // A tap is pressed and released before the latch, so the key is never seen as held, not even
    // in frame 3.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  }
}

TEST_F(InputWorld, AHeldKeyStaysHeldAcrossFramesUntilReleased) {
  // Time 0 falls in the first frame, which gives HD there and U in frame 4. Frame 5 has an empty
  // code, hence the two commas at the end.
  Play(R"({"events": [{"t": 0.0, "do": "key_press", "key": "LeftAlt"},
                      {"frame": 4, "do": "key_release", "key": "LeftAlt"}]})");
  std::string codes;
  for (int frame = 1; frame <= 5; ++frame) {
    Frames(1);
    codes += std::string(InputSystem::Current().state().keyState(KeyCode::LeftAlt).Code()) + ",";
  }
  EXPECT_EQ(codes, "HD,H,H,U,,");
}

TEST_F(InputWorld, MouseMotionIsPerFrameAndTheCursorKeepsWhatTheGameSets) {
  Play(R"({"events": [{"frame": 2, "do": "mouse_move", "dx": 4, "dy": 1}]})");
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 4.0f);
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 1.0f);
  Frames(1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
  // Two more frames run in between to show that latching the mouse does not reset the cursor.
  Frames(2);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible());
}

TEST_F(InputWorld, ABadEventIsLoggedWithTheFileAndIndexAndSkipped) {
  Play(R"({"events": [{"frame": 1, "do": "key_press", "key": "Nope"},
                      {"frame": 1, "do": "key_press", "key": "B"}]})");
  Frames(1);
  EXPECT_EQ(log->Count(LogLevel::Error, "test.json: event 0: \"key_press\": unknown key \"Nope\""), 1);
  // The event after the bad one, in the same frame, must still take effect.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
}
}  // namespace
