// Every headset family on the real boot scene, played through its own
// simulated controller: the boot finishes, the player turns and steps the
// speed, Action, Back, Menu and the four D-pad buttons can each be pressed,
// and the turn's sound reaches an enabled listener on the centre eye. Then
// every platform value boots as the rig table says, and a left-handed Vive
// Focus player still drives the game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/xr/XrSystem.h"
#include "game/core/input/Controls.h"
#include "game/core/input/DaydreamControls.h"
#include "game/core/input/OculusControls.h"
#include "game/core/input/QuestControls.h"
#include "game/core/input/RiftControls.h"
#include "game/core/input/ViveControls.h"
#include "game/core/input/WaveControls.h"
#include "game/core/platform/CameraManager.h"
#include "game/core/platform/PlatformManager.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "tests/game/core/support/BootSceneFixture.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/game/core/support/Opening.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::Vector2;
using engine::xr::Axis;
using engine::xr::Control;
using engine::xr::DeviceModel;
using engine::xr::Hand;
using engine::xr::HeadsetFamily;

constexpr Hand kR = Hand::Right;
constexpr const char* kNoListener = "no enabled AudioListener";

DeviceModel& D() { return engine::xr::XrSystem::Current().devices(); }

class FamilyRunTest : public test::BootSceneFixture {
 protected:
  /// Boots the real boot scene for platform p on the devices of family and
  /// runs through the opening (skipped) until play has begun.
  void Boot(Platform p, HeadsetFamily family) {
    PlatformManager::SetPlatformForTests(p);
    D().Configure(family);
    ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);
    ASSERT_TRUE(test::PlayThroughOpening()) << ToString(p) << ": the boot and the opening never reached play";
    ASSERT_TRUE(DataStorage::SPLASHES_DONE.get());
    Frames(2);
  }
  static PlayerController* Rig() { return engine::FindObjectOfType<PlayerController>(); }
  static float Yaw() {
    engine::Transform* p = Rig() ? Rig()->P() : nullptr;
    return p ? p->eulerAngles().y : NAN;
  }
  static int Speed() { return DataStorage::instance.get()->currentSpeedIterator; }
};

// ---- One family's controls, as a player would work them.

// Presses (and later lets go of) one control of the dominant controller,
// optionally with the finger on the pad at `at`.
struct Step {
  std::function<void()> down;
  std::function<void()> up;
};

Step Click(Control c) {
  return {[c] { ASSERT_TRUE(D().SetPressed(kR, c, true)); }, [c] { ASSERT_TRUE(D().SetPressed(kR, c, false)); }};
}
Step PadClick(Vector2 at) {
  return {[at] {
            ASSERT_TRUE(D().SetTouched(kR, Control::Touchpad, true));
            ASSERT_TRUE(D().SetAxis(kR, Axis::Touchpad, at));
            ASSERT_TRUE(D().SetPressed(kR, Control::Touchpad, true));
          },
          [] {
            ASSERT_TRUE(D().SetPressed(kR, Control::Touchpad, false));
            ASSERT_TRUE(D().SetTouched(kR, Control::Touchpad, false));
          }};
}
// A finger landing on the pad (no click): the Daydream's D-pad reads it.
Step PadTouch(Vector2 at) {
  return {[at] {
            ASSERT_TRUE(D().SetAxis(kR, Axis::Touchpad, at));
            ASSERT_TRUE(D().SetTouched(kR, Control::Touchpad, true));
          },
          [] { ASSERT_TRUE(D().SetTouched(kR, Control::Touchpad, false)); }};
}
Step StickPush(Vector2 at) {
  return {[at] { ASSERT_TRUE(D().SetAxis(kR, Axis::Thumbstick, at)); },
          [] {
            ASSERT_TRUE(D().SetAxis(kR, Axis::Thumbstick, {0, 0}));
          }};
}
// A quick swipe across the pad: lands at from, slides to to, lifts (the
// Daydream's turns and speed steps).
struct Swipe {
  Vector2 from, to;
};

struct FamilyCase {
  Platform platform;
  HeadsetFamily family;
  Step turnRight;
  bool turnIsSwipe;
  Swipe swipe;  // used when turnIsSwipe
  Step speed;
  bool speedIsSwipe;
  Swipe speedSwipe;
  // The control that gives each logical button.
  std::vector<std::pair<ZelkButton, Step>> buttons;
};

std::vector<std::pair<ZelkButton, Step>> PadDpad(Step (*at)(Vector2)) {
  return {{ZelkButton::DPadLeft, at({-0.9f, 0})},
          {ZelkButton::DPadRight, at({0.9f, 0})},
          {ZelkButton::DPadUp, at({0, 0.97f})},
          {ZelkButton::DPadDown, at({0, -0.97f})}};
}

template <class... Lists>
std::vector<std::pair<ZelkButton, Step>> Join(std::vector<std::pair<ZelkButton, Step>> a, Lists... rest) {
  (a.insert(a.end(), rest.begin(), rest.end()), ...);
  return a;
}

std::vector<FamilyCase> Families() {
  const Swipe none{};
  auto touch = Join({{ZelkButton::Action, Click(Control::Trigger)},
                     {ZelkButton::Back, Click(Control::ButtonA)},
                     {ZelkButton::Menu, Click(Control::Thumbstick)}},
                    PadDpad(&StickPush));
  return {
      {Platform::Oculus_Go, HeadsetFamily::Oculus_Go, PadClick({0.9f, 0}), false, none, PadClick({0, 0.9f}), false,
       none,
       Join({{ZelkButton::Action, Click(Control::Trigger)},
             {ZelkButton::Back, Click(Control::Back)},
             {ZelkButton::Menu, PadClick({0, 0})}},
            PadDpad(&PadClick))},
      {Platform::Oculus_Rift, HeadsetFamily::Oculus_Rift, StickPush({0.9f, 0}), false, none, Click(Control::ButtonB),
       false, none, touch},
      {Platform::Oculus_Quest, HeadsetFamily::Oculus_Quest, StickPush({0.9f, 0}), false, none, Click(Control::ButtonB),
       false, none, touch},
      {Platform::Vive, HeadsetFamily::Vive, PadClick({0.9f, 0}), false, none, PadClick({0, 0.9f}), false, none,
       Join({{ZelkButton::Action, Click(Control::Trigger)},
             {ZelkButton::Back, Click(Control::Menu)},
             {ZelkButton::Menu, Click(Control::Menu)}},
            PadDpad(&PadClick))},
      {Platform::Daydream,
       HeadsetFamily::Daydream,
       {},
       true,
       {{-0.5f, 0}, {0.5f, 0}},
       {},
       true,
       {{0, -0.5f}, {0, 0.5f}},
       Join({{ZelkButton::Action, PadClick({0, 0})},
             {ZelkButton::Back, Click(Control::Menu)},
             {ZelkButton::Menu, Click(Control::Menu)}},
            PadDpad(&PadTouch))},
      {Platform::Daydream_Standalone,
       HeadsetFamily::Daydream,
       {},
       true,
       {{-0.5f, 0}, {0.5f, 0}},
       {},
       true,
       {{0, -0.5f}, {0, 0.5f}},
       Join({{ZelkButton::Action, PadClick({0, 0})},
             {ZelkButton::Back, Click(Control::Menu)},
             {ZelkButton::Menu, Click(Control::Menu)}},
            PadDpad(&PadTouch))},
      {Platform::ViveFocus, HeadsetFamily::ViveFocus, PadClick({0.9f, 0}), false, none, PadClick({0, 0}), false, none,
       Join({{ZelkButton::Action, Click(Control::Trigger)},
             {ZelkButton::Back, PadClick({0, 0})},
             {ZelkButton::Menu, Click(Control::Menu)}},
            PadDpad(&PadClick))},
  };
}

class FamilyRun : public FamilyRunTest, public ::testing::WithParamInterface<int> {
 protected:
  /// Works a step: down for one frame, then up; the button states seen meanwhile.
  std::set<ButtonState> Work(const Step& s, ZelkButton watched) {
    std::set<ButtonState> seen;
    s.down();
    Frames(1);
    seen.insert(Controls::Live()->GetButtonState(watched));
    s.up();
    Frames(1);
    Frames(10);  // past the turn lock-out before the next step
    return seen;
  }
  void DoSwipe(Swipe w) {
    ASSERT_TRUE(D().SetAxis(kR, Axis::Touchpad, w.from));
    ASSERT_TRUE(D().SetTouched(kR, Control::Touchpad, true));
    Step1();
    Step1();
    ASSERT_TRUE(D().SetAxis(kR, Axis::Touchpad, w.to));
    Step1();
    Step1();
    ASSERT_TRUE(D().SetTouched(kR, Control::Touchpad, false));
    for (int i = 0; i < 12; ++i) Step1();
  }
  /// One frame; while watchTurnSound, notes a playing turn sound.
  void Step1() {
    Frames(1);
    if (!watchTurnSound) return;
    for (engine::GameObject* o : engine::World::Current().allObjects()) {
      auto* src = o->name() == "AudioInstance" ? o->GetComponent<engine::AudioSource>() : nullptr;
      if (src && src->isPlaying() && src->clip && src->clip->name().find("camera_rotate") != std::string::npos)
        turnSoundPlayed = true;
    }
  }
  bool watchTurnSound = false;
  bool turnSoundPlayed = false;
};

TEST_P(FamilyRun, BootsTurnsStepsTheSpeedAndReachesEveryButtonWithTheTurnHeard) {
  const FamilyCase f = Families()[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(ToString(f.platform));
  Boot(f.platform, f.family);
  Controls* live = Controls::Live();
  ASSERT_NE(live, nullptr);
  EXPECT_EQ(log->Count(LogLevel::Warning, "GoTrackedRemote"), 0) << "every rig carries the hand object";
  ASSERT_NE(live->GetControllerImage(), nullptr) << "every rig carries its controls picture";

  // The listener that hears is the enabled one on the player's head.
  engine::AudioListener* ear = engine::World::Current().GetSubsystem<engine::AudioSubsystem>().activeListener();
  ASSERT_NE(ear, nullptr);
  EXPECT_TRUE(ear->enabled());
  engine::render::Camera* head = Rig()->m_CamManager->activeCamera->CenterEye();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(ear->gameObject(), head->gameObject());

  // Turn right: 45 degrees, and the turn's sound plays where it is heard.
  const float before = Yaw();
  watchTurnSound = true;
  if (f.turnIsSwipe) {
    DoSwipe(f.swipe);
  } else {
    f.turnRight.down();
    Step1();
    f.turnRight.up();
    for (int i = 0; i < 12; ++i) Step1();
  }
  watchTurnSound = false;
  EXPECT_NEAR(std::fmod(Yaw() - before + 360.0f, 360.0f), 45.0f, 0.01f);
  EXPECT_TRUE(turnSoundPlayed) << "the turn plays its sound";
  EXPECT_EQ(log->Count(LogLevel::Warning, kNoListener), 0);

  // One speed step.
  const int speedBefore = Speed();
  if (f.speedIsSwipe) {
    DoSwipe(f.speedSwipe);
  } else {
    f.speed.down();
    Frames(1);
    f.speed.up();
    Frames(2);
  }
  EXPECT_EQ(Speed(), (speedBefore + 1) % 4);

  // Every button the game relies on is reachable, each from its own control.
  for (const auto& [button, step] : f.buttons) {
    SCOPED_TRACE(ToString(button));
    EXPECT_TRUE(Work(step, button).count(ButtonState::Pressed)) << "unreachable";
  }
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyRun, ::testing::Range(0, 7), [](const ::testing::TestParamInfo<int>& i) {
  return std::string(ToString(Families()[static_cast<size_t>(i.param)].platform));
});

// ---- The Go back end shows the Gear picture on any headset but the Go.

TEST_F(FamilyRunTest, TheGoRigShowsTheGoPictureOnTheGoAndTheGearPictureElsewhere) {
  struct Case {
    const char* product;
    const char* picture;
  };
  for (const Case& c : {Case{"Oculus Go", "textures/controls/go.png"}, Case{"Gear VR", "textures/controls/gear.png"},
                        Case{"", "textures/controls/gear.png"}}) {
    SCOPED_TRACE(c.product);
    world.reset();
    world = std::make_unique<engine::World>();
    engine::InputSystem::Current();
    PlatformManager::SetPlatformForTests(Platform::Oculus_Go);
    D().Configure(HeadsetFamily::Oculus_Go);
    D().SetProductName(c.product);
    ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);
    Frames(1);
    ASSERT_NE(Controls::Live(), nullptr);
    auto picture = Controls::Live()->GetControllerImage();
    ASSERT_NE(picture, nullptr);
    std::string err;
    EXPECT_EQ(picture, engine::Assets::Load<engine::render::Sprite>(c.picture, err)) << err;
  }
}

// ---- On the Quest the trigger of the hand with the pointer fires.

TEST_F(FamilyRunTest, OnTheQuestTheRightTriggerGivesActionAndTheLeftOneNothing) {
  Boot(Platform::Oculus_Quest, HeadsetFamily::Oculus_Quest);
  auto* q = dynamic_cast<QuestControls*>(Controls::Live());
  ASSERT_NE(q, nullptr);
  struct Case {
    Hand hand;
    Control control;
    ButtonState first;
  };
  for (const Case& c :
       {Case{Hand::Left, Control::Trigger, ButtonState::None}, Case{Hand::Left, Control::Grip, ButtonState::None},
        Case{Hand::Right, Control::Trigger, ButtonState::Pressed}}) {
    SCOPED_TRACE(std::string(c.hand == Hand::Left ? "left " : "right ") +
                 (c.control == Control::Trigger ? "trigger" : "grip"));
    ASSERT_TRUE(D().SetPressed(c.hand, c.control, true));
    Frames(1);
    EXPECT_EQ(q->GetButtonState(ZelkButton::Action), c.first);
    ASSERT_TRUE(D().SetPressed(c.hand, c.control, false));
    Frames(2);
  }
}

// ---- A left-handed Vive Focus player: the one controller is in the left hand.

TEST_F(FamilyRunTest, ALeftHandedFocusPlayerAimsPressesAndTurns) {
  Boot(Platform::ViveFocus, HeadsetFamily::ViveFocus);
  auto* w = dynamic_cast<WaveControls*>(Controls::Live());
  ASSERT_NE(w, nullptr);
  D().SetDominantHand(Hand::Left);
  D().SetControllerPose(Hand::Left, {{-0.3f, 1.2f, 0.4f}, engine::Quaternion::Euler(0, -20, 0)});
  Frames(2);
  EXPECT_EQ(w->controller->role, engine::xr::FocusRole::LeftController) << "the tracker follows the controller";
  EXPECT_EQ(w->controllerTransform->localPosition(), (engine::Vector3{-0.3f, 1.2f, 0.4f}));

  ASSERT_TRUE(D().SetPressed(Hand::Left, Control::Trigger, true));
  Frames(1);
  EXPECT_EQ(w->GetButtonState(ZelkButton::Action), ButtonState::Pressed);
  ASSERT_TRUE(D().SetPressed(Hand::Left, Control::Trigger, false));
  Frames(2);

  const float before = Yaw();
  ASSERT_TRUE(D().SetTouched(Hand::Left, Control::Touchpad, true));
  ASSERT_TRUE(D().SetAxis(Hand::Left, Axis::Touchpad, {-0.9f, 0}));
  ASSERT_TRUE(D().SetPressed(Hand::Left, Control::Touchpad, true));
  Frames(1);
  ASSERT_TRUE(D().SetPressed(Hand::Left, Control::Touchpad, false));
  ASSERT_TRUE(D().SetTouched(Hand::Left, Control::Touchpad, false));
  Frames(12);
  EXPECT_NEAR(std::fmod(before - Yaw() + 360.0f, 360.0f), 45.0f, 0.01f) << "a left turn";

  // Back to the right hand: the tracker follows again.
  D().SetDominantHand(Hand::Right);
  Frames(2);
  ASSERT_TRUE(D().SetPressed(Hand::Right, Control::Trigger, true));
  Frames(1);
  EXPECT_EQ(w->GetButtonState(ZelkButton::Action), ButtonState::Pressed);
}

// ---- Every platform value boots as the rig table says.

struct PlatformCase {
  Platform platform;
  HeadsetFamily family;
  const char* entry;      // the active rig entry, or nullptr for none
  const char* centreEye;  // the object of the centre eye, or nullptr
  const char* backEnd;    // the live back end's type, or nullptr for none
};

std::string BackEndName(Controls* c) {
  if (!c) return "";
  if (dynamic_cast<OculusControls*>(c)) return "OculusControls";
  if (dynamic_cast<QuestControls*>(c)) return "QuestControls";
  if (dynamic_cast<RiftControls*>(c)) return "RiftControls";
  if (dynamic_cast<ViveControls*>(c)) return "ViveControls";
  if (dynamic_cast<DaydreamControls*>(c)) return "DaydreamControls";
  if (dynamic_cast<WaveControls*>(c)) return "WaveControls";
  return "Controls";
}

TEST_F(FamilyRunTest, EveryPlatformValueBootsWithItsRigOrNone) {
  const PlatformCase cases[] = {
      {Platform::Default, HeadsetFamily::Oculus_Go, "Rig_Default", "Rig_Default", nullptr},
      {Platform::Oculus_Go, HeadsetFamily::Oculus_Go, "Rig_Oculus_Go", "CenterEyeAnchor", "OculusControls"},
      {Platform::Oculus_Rift, HeadsetFamily::Oculus_Rift, "Rig_Oculus_Rift", "CenterEyeAnchor", "RiftControls"},
      {Platform::Oculus_Quest, HeadsetFamily::Oculus_Quest, "Rig_Oculus_Quest", "CenterEyeAnchor", "QuestControls"},
      {Platform::Vive, HeadsetFamily::Vive, "Rig_Vive", "Camera", "ViveControls"},
      {Platform::OpenVR, HeadsetFamily::Vive, nullptr, nullptr, nullptr},
      {Platform::Windows_MixedReality, HeadsetFamily::Vive, nullptr, nullptr, nullptr},
      {Platform::Gear, HeadsetFamily::Oculus_Go, nullptr, nullptr, nullptr},
      {Platform::Daydream, HeadsetFamily::Daydream, "Rig_Daydream", "head", "DaydreamControls"},
      {Platform::Daydream_Standalone, HeadsetFamily::Daydream, "Rig_Daydream", "head", "DaydreamControls"},
      {Platform::ViveFocus, HeadsetFamily::ViveFocus, "FocusRig", "head", "WaveControls"},
  };
  for (const PlatformCase& c : cases) {
    SCOPED_TRACE(ToString(c.platform));
    world.reset();
    world = std::make_unique<engine::World>();
    engine::InputSystem::Current();
    log->Clear();
    Boot(c.platform, c.family);
    EXPECT_EQ(log->Count(LogLevel::Info, std::string("Platform: ") + ToString(c.platform)), 1);
    CameraManager* cm = Rig()->m_CamManager.get();
    ASSERT_NE(cm, nullptr);
    EXPECT_TRUE(cm->initialized);
    EXPECT_EQ(cm->platformCamera ? cm->platformCamera->name() : std::string(), c.entry ? c.entry : "");
    engine::render::Camera* eye = cm->activeCamera->CenterEye();
    EXPECT_EQ(eye ? eye->gameObject()->name() : std::string(), c.centreEye ? c.centreEye : "");
    EXPECT_EQ(BackEndName(Controls::Live()), c.backEnd ? c.backEnd : "");
    // A family with a rig hears through it; one without has no listener.
    engine::AudioListener* ear = engine::World::Current().GetSubsystem<engine::AudioSubsystem>().activeListener();
    EXPECT_EQ(ear ? ear->gameObject()->name() : std::string(), c.centreEye ? c.centreEye : "");
    // The game scene's music plays from its load: only a family without a rig has nobody to hear it.
    EXPECT_EQ(log->Count(LogLevel::Warning, kNoListener), c.centreEye ? 0 : 1);
    // A run with no rig goes on: turning and speed queries are simply not asked.
    Frames(72);
    EXPECT_TRUE(DataStorage::instance.get());
  }
}

}  // namespace
}  // namespace game
