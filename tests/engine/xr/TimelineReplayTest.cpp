// The example timeline replayed headless: the same device and keyboard states
// frame by frame on every run, and the states it scripts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/xr/OculusCameraRig.h"
#include "engine/xr/OculusKit.h"
#include "tests/engine/xr/XrWorld.h"

using namespace engine;
using namespace engine::xr;
using namespace engine::xr::test;

namespace {
const std::string kExample = std::string(STACKFALL_ASSETS_DIR) + "/timelines/example.json";
constexpr int kFrames = 300;  // a little over four seconds at 72 Hz

class Replay : public XrWorld {
 protected:
  // One run in a fresh world: every frame's latched devices and keyboard as text.
  std::vector<std::string> Run() {
    world.reset();
    world = std::make_unique<World>();
    Prepare(HeadsetFamily::Oculus_Go);
    GameObject::Create("GoCameraRig")->AddComponent<OculusCameraRig>();
    std::string error;
    EXPECT_TRUE(world->GetSubsystem<Timeline>().Load(kExample, error)) << error;
    std::vector<std::string> frames;
    for (int i = 0; i < kFrames; ++i) {
      Frames(1);
      Json j{{"xr", devices().Snapshot()}, {"input", InputSystem::Current().state().Snapshot()}};
      frames.push_back(j.dump());
    }
    EXPECT_TRUE(world->GetSubsystem<Timeline>().finished());
    return frames;
  }
};

TEST_F(Replay, TheExampleTimelineGivesTheSameStatesFrameByFrameOnTwoRuns) {
  std::vector<std::string> first = Run();
  std::vector<std::string> second = Run();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i + 1;
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 0) << "every event of the example applies";
}

TEST_F(Replay, TheExampleScriptsWhatItSays) {
  std::string error;
  ASSERT_TRUE(world->GetSubsystem<Timeline>().Load(kExample, error)) << error;
  int triggerDowns = 0, backDowns = 0, escapeDowns = 0, framesWithTouch = 0, framesDisconnected = 0;
  bool sawGear = false, sawLeftRemote = false, downAndUpInOneFrame = false;
  std::vector<int> triggerHeldFrames, touchpadHeldFrames;  // frames from down to up, per press
  int triggerDownAt = -1, touchpadDownAt = -1;
  for (int i = 0; i < kFrames; ++i) {
    Frames(1);
    OculusKit k = OculusKit::Current();
    if (k.GetDown(OculusButton::PrimaryIndexTrigger)) ++triggerDowns;
    for (auto [b, downAt, held] : {std::tuple{OculusButton::PrimaryIndexTrigger, &triggerDownAt, &triggerHeldFrames},
                                   std::tuple{OculusButton::PrimaryTouchpad, &touchpadDownAt, &touchpadHeldFrames}}) {
      if (k.GetDown(b) && k.GetUp(b)) downAndUpInOneFrame = true;
      if (k.GetDown(b)) *downAt = i;
      if (k.GetUp(b) && *downAt >= 0) held->push_back(i - *downAt);
    }
    if (k.GetDown(OculusButton::Back)) ++backDowns;
    if (k.GetTouch(OculusTouch::PrimaryTouchpad)) ++framesWithTouch;
    if (k.GetConnectedControllers() == OculusController::None) ++framesDisconnected;
    if (k.GetActiveController() == OculusController::LTrackedRemote) sawLeftRemote = true;
    if (k.productName() == "Gear VR") sawGear = true;
    if (Input::GetKeyDown(KeyCode::Escape)) ++escapeDowns;
  }
  // Trigger: the press at 0.25 s, the tap at 0.6 s, the left-hand tap at 3.1 s; the press while
  // the remote was gone is never reported.
  EXPECT_EQ(triggerDowns, 3);
  // A tap holds its control for one frame: down in one frame, up in the next, never both at once
  // (a back end that reads the held state would see nothing otherwise).
  EXPECT_FALSE(downAndUpInOneFrame);
  ASSERT_EQ(triggerHeldFrames.size(), 3u);
  EXPECT_EQ(triggerHeldFrames[1], 1) << "the tap at 0.6 s";
  EXPECT_EQ(triggerHeldFrames[2], 1) << "the left-hand tap at 3.1 s";
  // The touchpad: the press at 1.0 s held to 1.1 s, then the two edge taps.
  EXPECT_EQ(touchpadHeldFrames, (std::vector<int>{8, 1, 1}));
  EXPECT_EQ(backDowns, 2);
  EXPECT_EQ(escapeDowns, 1);
  EXPECT_GT(framesWithTouch, 5);
  EXPECT_EQ(framesDisconnected, 18) << "2.50 s to 2.75 s";
  EXPECT_TRUE(sawLeftRemote);
  EXPECT_TRUE(sawGear);
}
}  // namespace
