// Each headset family on the real boot scene: the rig selection makes the
// family's own back end live with its kit references, and a trigger press on
// that family's simulated kit reaches the button table as Pressed in exactly
// one frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/xr/XrSystem.h"
#include "game/core/input/Controls.h"
#include "game/core/input/DaydreamControls.h"
#include "game/core/input/QuestControls.h"
#include "game/core/input/RiftControls.h"
#include "game/core/input/ViveControls.h"
#include "game/core/input/WaveControls.h"
#include "game/core/platform/PlatformManager.h"
#include "tests/game/core/support/BootSceneFixture.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::xr::Control;
using engine::xr::Hand;
using engine::xr::HeadsetFamily;

// The test parameter is an index into Families(), and one test body serves every row of that
// table. It sets the platform and configures the simulated kit before loading the scene, so that
// the rig and its back end start up against them. The row's own check then inspects whichever back
// end went live, and finally the row's trigger is pressed and held while the frames that report
// Pressed are counted.
class BackEndWiringTest : public test::BootSceneFixture, public ::testing::WithParamInterface<int> {};

// The name of the object a component sits on, or "" for none.
template <class T>
std::string On(const engine::Handle<T>& h) {
  // An unset handle becomes an empty string, so a missing reference fails as a readable name
  // mismatch instead of a null dereference.
  return h ? h->gameObject()->name() : std::string();
}

// The platform the game is told it runs on and the simulated hardware are separate fields because
// two platforms can share one kit, as both Daydream rows do.
struct Family {
  Platform platform;
  HeadsetFamily kit;
  Control trigger;  // the control the family's Action is bound to
  Hand hand;        // the controller that control is read on
  // Checks that the live back end is the family's and has its references.
  std::function<void(Controls*)> check;
};

// The table is built on the first call, so the suite's name generator and the tests can use it
// whatever the order of static initialization. It lives until the program ends, which keeps the
// references taken into it valid.
const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {Platform::Oculus_Rift, HeadsetFamily::Oculus_Rift, Control::Trigger, Hand::Right,
       [](Controls* c) {
         auto* r = dynamic_cast<RiftControls*>(c);
         // A fatal assertion leaves only this lambda: the dereferences below are skipped, but the
         // test body carries on with the trigger press.
         ASSERT_NE(r, nullptr);
         EXPECT_EQ(On(r->controller), "RiftTrackedRemote");
         EXPECT_EQ(On(r->hmd), "OVRCameraRigRift");
         EXPECT_EQ(On(r->controllerPointer), "Reticle");
       }},
      {Platform::Oculus_Quest, HeadsetFamily::Oculus_Quest, Control::Trigger, Hand::Right,  // the hand with the pointer
       [](Controls* c) {
         auto* q = dynamic_cast<QuestControls*>(c);
         ASSERT_NE(q, nullptr);
         EXPECT_EQ(On(q->controller), "QuestTrackedRemote");
         EXPECT_EQ(On(q->hmd), "OVRCameraRigQuest");
         EXPECT_EQ(On(q->controllerPointer), "Reticle");
       }},
      {Platform::Vive, HeadsetFamily::Vive, Control::Trigger, Hand::Right,
       [](Controls* c) {
         auto* v = dynamic_cast<ViveControls*>(c);
         ASSERT_NE(v, nullptr);
         EXPECT_EQ(On(v->controllerTransform), ViveControls::kHandObjectName);
         EXPECT_EQ(On(v->hmd), "Camera");
         EXPECT_TRUE(v->controllerConnected) << "the pose tracker's notification reaches the back end";
       }},
      {Platform::Daydream, HeadsetFamily::Daydream, Control::Touchpad, Hand::Right,
       [](Controls* c) {
         auto* d = dynamic_cast<DaydreamControls*>(c);
         ASSERT_NE(d, nullptr);
         EXPECT_EQ(On(d->controller), DaydreamControls::kHandObjectName);
         EXPECT_EQ(On(d->hmd), "head");
         EXPECT_EQ(On(d->controllerTransform), DaydreamControls::kHandObjectName);
       }},
      {Platform::Daydream_Standalone, HeadsetFamily::Daydream, Control::Touchpad, Hand::Right,
       [](Controls* c) { EXPECT_NE(dynamic_cast<DaydreamControls*>(c), nullptr); }},
      {Platform::ViveFocus, HeadsetFamily::ViveFocus, Control::Trigger, Hand::Right,
       [](Controls* c) {
         auto* w = dynamic_cast<WaveControls*>(c);
         ASSERT_NE(w, nullptr);
         EXPECT_EQ(w->gameObject()->name(), "FocusRig");
         EXPECT_EQ(On(w->controller), WaveControls::kHandObjectName);
         EXPECT_EQ(On(w->hmd), "head");
       }},
  };
  return families;
}

TEST_P(BackEndWiringTest, TheFamilysBackEndIsLiveWiredAndSeesOneTriggerPress) {
  const Family& f = Families()[static_cast<size_t>(GetParam())];
  {
    SCOPED_TRACE(ToString(f.platform));
    PlatformManager::SetPlatformForTests(f.platform);
    devices().Configure(f.kit);
    ASSERT_TRUE(devices().SetConnected(Hand::Right, true));
    ASSERT_TRUE(devices().SetConnected(f.hand, true));
    ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);
    Frames(3);
    Controls* live = Controls::Live();
    ASSERT_NE(live, nullptr);
    f.check(live);
    // This is the baseline for the count below: an Action already down after boot would otherwise
    // be mistaken for the simulated press.
    EXPECT_EQ(live->GetButtonState(ZelkButton::Action), ButtonState::None);

    ASSERT_TRUE(devices().SetPressed(f.hand, f.trigger, true));
    int pressedFrames = 0;
    // The control is never let go, so four frames should read Pressed once and Held from then on,
    // giving a count of 1. A Pressed state that never moved on would give 4, and a missed press 0.
    for (int i = 0; i < 4; ++i) {
      Frames(1);
      if (live->GetButtonState(ZelkButton::Action) == ButtonState::Pressed) ++pressedFrames;
    }
    EXPECT_EQ(pressedFrames, 1);
    EXPECT_EQ(live->GetButtonState(ZelkButton::Action), ButtonState::Held);
  }
}

// The range excludes its end, so it yields 0 to 5 for the six rows; a row added to the table is
// not run until the bound is raised.
INSTANTIATE_TEST_SUITE_P(Families, BackEndWiringTest, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& i) {
                           // Names come from the platform, not the kit, because test names must be
                           // unique within a suite and the Daydream kit appears twice.
                           return std::string(ToString(Families()[static_cast<size_t>(i.param)].platform));
                         });

}  // namespace
}  // namespace game
