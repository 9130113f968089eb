// The example timeline over the real boot scene on the Go: its touchpad edge taps
// reach the game's button table as a press in one frame and a release in the next.
#include <gtest/gtest.h>

#include "app/Modules.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Timeline.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/XrSystem.h"
#include "game/core/input/Controls.h"

using namespace engine;
using game::ZelkButton;

TEST(ExampleTimeline, TouchpadEdgeTapsPressAndReleaseTheDPad) {
  stackfall::RegisterModules();
  World world;
  Application::SetHeadless(true);
  InputSystem::Current();
  xr::XrSystem::Current();
  std::string error;
  ASSERT_TRUE(world.GetSubsystem<Timeline>().Load(STACKFALL_ASSETS_DIR "/timelines/example.json", error)) << error;
  ASSERT_NE(SceneManager::LoadScene(0), nullptr);
  // frame -> the button the example's tap at that time clicks, and the state it must have.
  struct Expect {
    int frame;
    ZelkButton button;
    game::ButtonState state;
  };
  const Expect table[] = {
      {90, ZelkButton::DPadLeft, game::ButtonState::Pressed},  // tap at [-0.9, 0], 1.25 s
      {91, ZelkButton::DPadLeft, game::ButtonState::Released}, {92, ZelkButton::DPadLeft, game::ButtonState::None},
      {101, ZelkButton::DPadUp, game::ButtonState::Pressed},  // tap at [0, 0.95], 1.40 s
      {102, ZelkButton::DPadUp, game::ButtonState::Released},
  };
  for (const Expect& e : table) {
    world.RunFrames(e.frame - Time::FrameCount(), 1.0f / 72.0f);
    ASSERT_EQ(Time::FrameCount(), e.frame);
    game::Controls* c = game::Controls::Live();
    ASSERT_NE(c, nullptr) << "the Go rig's back end is live during the boot";
    EXPECT_EQ(c->GetButtonState(e.button), e.state) << "frame " << e.frame << " " << game::ToString(e.button) << ": "
                                                    << game::ToString(c->GetButtonState(e.button));
  }
}
