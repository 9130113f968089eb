// The Vive pose component's connected notification, and the Focus and
// Daydream components that move their objects, inside a world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/xr/DaydreamHeadset.h"
#include "engine/xr/DaydreamTrackedController.h"
#include "engine/xr/FocusPoseTracker.h"
#include "engine/xr/VivePoseTracker.h"
#include "tests/engine/xr/XrWorld.h"

using namespace engine;
using namespace engine::xr;
using namespace engine::xr::test;

namespace {
// Stands in for the game's Vive back end: records what its handler is told.
class ConnectionListener : public Component {
 public:
  // One notification as received. The frame number and phase are read inside the handler, so a
  // test can check when the call arrived as well as what it said.
  struct Call {
    VivePoseTracker* from;
    ViveInputSource source;
    bool connected;
    int frame;
    FramePhase phase;
  };
  std::vector<Call> calls;
  // Counts this component's own updates that ran while lastConnected was set. A count of 1 after a
  // single frame proves that the notification came before the update of that same frame.
  int updatesSeenConnected = 0;
  bool lastConnected = false;
  void OnConnectedChanged(VivePoseTracker* from, ViveInputSource source, bool connected) {
    calls.push_back({from, source, connected, Time::FrameCount(), World::Current().phase()});
    lastConnected = connected;
  }
  void OnUpdate() override {
    if (lastConnected) ++updatesSeenConnected;
  }
  void Other(int) {}
};

// Scenes name components and handler methods as strings, so this must run before a scene that uses
// the listener is loaded. Other takes an int, which gives the load error test a method that is
// found by name but has the wrong arguments.
void RegisterListener() {
  TypeRegistry::Register<ConnectionListener>("ConnectionListener")
      .Method("OnConnectedChanged", &ConnectionListener::OnConnectedChanged)
      .Method("Other", &ConnectionListener::Other);
}

// The tracker on object 3 binds its event to object 1 by id, component type and method name. The
// tests find both objects by their names, so renaming one here means changing listener() or
// tracker() too.
const char* kViveScene = R"json({"objects": [
  {"id": 1, "name": "Controls", "components": [{"type": "ConnectionListener"}]},
  {"id": 2, "name": "[CameraRig]", "children": [
    {"id": 3, "name": "Controller (right)", "components": [{"type": "VivePoseTracker", "fields": {
      "inputSource": "right",
      "onConnectedChanged": [{"object": 1, "component": "ConnectionListener", "method": "OnConnectedChanged"}]}}]}]}]})json";

// Registers the listener and starts each test on the Vive family. Tests for another headset call
// Configure again before they load a scene or create objects.
class PoseTrackers : public XrWorld {
 protected:
  void SetUp() override {
    XrWorld::SetUp();
    RegisterListener();
    devices().Configure(HeadsetFamily::Vive);
  }
  // Looks the object up on each call, so nothing is kept from one loaded scene to the next. The
  // result of Find is used directly, so call this only once the scene has loaded.
  ConnectionListener* listener() { return GameObject::Find("Controls")->GetComponent<ConnectionListener>(); }
  VivePoseTracker* tracker() { return GameObject::Find("Controller (right)")->GetComponent<VivePoseTracker>(); }
};

// Follows one tracker through start, no change, loss and return. The number of recorded calls goes
// 1, 1, 2, 3, which shows that calls follow changes of connection and not frames.
TEST_F(PoseTrackers, TheViveConnectedNotificationReachesTheHandlerBoundInTheScene) {
  ASSERT_NE(LoadScene("vive.json", kViveScene), nullptr);
  EXPECT_TRUE(listener()->calls.empty()) << "nothing before the tracker starts";
  Frames(1);
  ASSERT_EQ(listener()->calls.size(), 1u) << "a present controller is reported when the tracker starts";
  // This reference points into the vector, which may reallocate when another call is recorded. It
  // is therefore read only before more frames run, and later checks index calls afresh.
  const auto& first = listener()->calls[0];
  EXPECT_EQ(first.from, tracker());
  EXPECT_EQ(first.source, ViveInputSource::RightHand);
  EXPECT_TRUE(first.connected);
  EXPECT_EQ(first.frame, 1);
  EXPECT_EQ(listener()->updatesSeenConnected, 1) << "its per-frame step already sees the connection";

  Frames(3);
  EXPECT_EQ(listener()->calls.size(), 1u) << "no change, no call";

  // The device changes between frames, and the next frame both delivers the notification and
  // updates isConnected().
  devices().SetConnected(Hand::Right, false);
  Frames(1);
  ASSERT_EQ(listener()->calls.size(), 2u);
  EXPECT_FALSE(listener()->calls[1].connected);
  EXPECT_EQ(listener()->calls[1].phase, FramePhase::BeginFrame) << "before any component of that frame runs";
  EXPECT_FALSE(tracker()->isConnected());

  devices().SetConnected(Hand::Left, false);  // the other hand does not concern a right-hand tracker
  devices().SetConnected(Hand::Right, true);
  Frames(1);
  // The left hand's loss and the right hand's return fall in the same frame, yet only one call may
  // be added, taking the count from 2 to 3.
  ASSERT_EQ(listener()->calls.size(), 3u);
  EXPECT_TRUE(listener()->calls[2].connected);
}

// Absence at start is not reported as a disconnection: the list stays empty until the controller
// first appears.
TEST_F(PoseTrackers, AControllerMissingAtStartIsReportedWhenItArrives) {
  devices().SetConnected(Hand::Right, false);
  ASSERT_NE(LoadScene("vive.json", kViveScene), nullptr);
  Frames(2);
  EXPECT_TRUE(listener()->calls.empty());
  devices().SetConnected(Hand::Right, true);
  Frames(1);
  ASSERT_EQ(listener()->calls.size(), 1u);
  EXPECT_TRUE(listener()->calls[0].connected);
  // Two frames passed without the controller, so its arrival belongs to frame 3.
  EXPECT_EQ(listener()->calls[0].frame, 3);
}

TEST_F(PoseTrackers, TheViveTrackerMovesItsObjectToItsHandsPose) {
  ASSERT_NE(LoadScene("vive.json", kViveScene), nullptr);
  // The hands get different poses, so a tracker that followed the wrong one would fail the
  // position check below.
  devices().SetControllerPose(Hand::Right, {{0.3f, 1.2f, 0.4f}, Quaternion::Euler(10, 20, 0)});
  devices().SetControllerPose(Hand::Left, {{-0.3f, 1.0f, 0.2f}, Quaternion::identity()});
  Frames(1);
  Transform* t = tracker()->transform();
  EXPECT_EQ(t->localPosition(), (Vector3{0.3f, 1.2f, 0.4f}));
  EXPECT_TRUE(Quaternion::Approximately(t->localRotation(), Quaternion::Euler(10, 20, 0)));
}

// The load itself must fail, giving a null result and one logged error for the reason, so a bad
// binding does not wait until the event fires.
TEST_F(PoseTrackers, ABindingToAMethodThatIsNotThereOrTakesOtherArgumentsIsALoadError) {
  struct Bad {
    const char* method;
    const char* expect;
  };
  for (const Bad& b : {Bad{"Missing", "has no registered method Missing"},
                       Bad{"Other", "method Other takes other arguments than this event passes"}}) {
    std::string scene = kViveScene;
    // The search text includes the closing quote and brace, but only the length of the name is
    // replaced. The punctuation stays and the scene remains valid JSON, for example "method":
    // "Missing"}.
    scene.replace(scene.find("OnConnectedChanged\"}"), std::string("OnConnectedChanged").size(), b.method);
    EXPECT_EQ(LoadScene("vive_bad.json", scene), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, b.expect), 1) << b.method;
    EXPECT_EQ(log->Count(LogLevel::Error, "vive_bad.json"), 1) << "names the file";
    // Both cases use the same file name, so without this the second would count the first one's
    // error as well and find 2 instead of 1.
    log->Clear();
  }
}

TEST_F(PoseTrackers, FocusTrackersWriteTheHeadAndControllerPosesIntoTheirObjects) {
  devices().Configure(HeadsetFamily::ViveFocus);
  // The model field of the right tracker points at object 5, its own child, whose visibility is
  // checked at the end of the test.
  ASSERT_NE(LoadScene("focus.json", R"({"objects": [
      {"id": 1, "name": "FocusRig", "children": [
        {"id": 2, "name": "head", "components": [{"type": "FocusPoseTracker", "fields": {"role": "head"}}]},
        {"id": 3, "name": "Controller", "children": [
          {"id": 4, "name": "Tracked", "components": [{"type": "FocusPoseTracker", "fields": {"role": "right", "model": {"object": 5}}}],
           "children": [{"id": 5, "name": "Model"}]}]}]}]})"),
            nullptr);
  devices().SetHeadPose({{0, 1.7f, 0}, Quaternion::Euler(0, 60, 0)});
  devices().SetControllerPose(Hand::Right, {{0.25f, 1.1f, 0.35f}, Quaternion::Euler(-15, 5, 0)});
  Frames(1);
  Transform* head = GameObject::Find("head")->transform();
  Transform* hand = GameObject::Find("Tracked")->transform();
  EXPECT_EQ(head->localPosition(), (Vector3{0, 1.7f, 0}));
  EXPECT_TRUE(Quaternion::Approximately(head->localRotation(), Quaternion::Euler(0, 60, 0)));
  EXPECT_EQ(hand->localPosition(), (Vector3{0.25f, 1.1f, 0.35f}));
  EXPECT_TRUE(Quaternion::Approximately(hand->localRotation(), Quaternion::Euler(-15, 5, 0)));
  // The model is shown while the controller is connected and hidden by the frame that sees it go.
  // The reference is taken while the model is active and kept for the second check.
  GameObject* model = hand->Find("Model")->gameObject();
  EXPECT_TRUE(model->activeSelf());
  devices().SetConnected(Hand::Right, false);
  Frames(1);
  EXPECT_FALSE(model->activeSelf());
}

// The role in the scene is only a starting value here: with followDominantHand set, the tracker
// rewrites its public role field, and the pose it applies follows that role.
TEST_F(PoseTrackers, AFocusTrackerThatFollowsTheDominantHandTakesTheControllersRole) {
  devices().Configure(HeadsetFamily::ViveFocus);
  ASSERT_NE(LoadScene("focus.json", R"({"objects": [
      {"id": 1, "name": "Tracked", "components": [{"type": "FocusPoseTracker",
        "fields": {"role": "right", "followDominantHand": true, "model": {"object": 2}}}],
       "children": [{"id": 2, "name": "Model"}]}]})"),
            nullptr);
  auto* tracker = GameObject::Find("Tracked")->GetComponent<FocusPoseTracker>();
  Transform* hand = tracker->transform();
  // The two right-hand cases use different positions, (0.2, 1, 0.3) and (0.3, 1.1, 0.2), so a pose
  // left over from the first cannot satisfy the third.
  struct Case {
    Hand dominant;
    FocusRole role;
    Vector3 at;
  };
  // Right, left, and back: the role follows each switch in the frame that latches it.
  for (const Case& c : {Case{Hand::Right, FocusRole::RightController, {0.2f, 1, 0.3f}},
                        Case{Hand::Left, FocusRole::LeftController, {-0.2f, 1, 0.3f}},
                        Case{Hand::Right, FocusRole::RightController, {0.3f, 1.1f, 0.2f}}}) {
    SCOPED_TRACE(static_cast<int>(c.role));
    // The hand is switched before its pose is set, and both changes are picked up by the single
    // frame that follows.
    devices().SetDominantHand(c.dominant);
    devices().SetControllerPose(c.dominant, {c.at, Quaternion::identity()});
    Frames(1);
    EXPECT_EQ(tracker->role, c.role);
    EXPECT_EQ(hand->localPosition(), c.at);
    EXPECT_TRUE(hand->Find("Model")->gameObject()->activeSelf()) << "the one controller is connected in either hand";
  }
}

// Builds the rig in code instead of loading a scene. The controller component is given no hand,
// and the pose fed to the right hand is the one it must apply.
TEST_F(PoseTrackers, TheDaydreamHeadsetMovesHeadAndTheTrackedControllerMovesItsObject) {
  devices().Configure(HeadsetFamily::Daydream);
  GameObject* rig = GameObject::Create("DaydreamRig");
  GameObject* head = GameObject::Create("head", rig->transform());
  auto* headset = head->AddComponent<DaydreamHeadset>();
  GameObject* ctl = GameObject::Create("Controller", rig->transform());
  ctl->AddComponent<DaydreamTrackedController>();
  devices().SetHeadRotation(Quaternion::Euler(0, -90, 0));
  devices().SetControllerPose(Hand::Right, {{0.2f, -0.5f, 0.3f}, Quaternion::Euler(30, 0, 0)});
  Frames(1);
  EXPECT_TRUE(Quaternion::Approximately(head->transform()->localRotation(), Quaternion::Euler(0, -90, 0)));
  EXPECT_EQ(ctl->transform()->localPosition(), (Vector3{0.2f, -0.5f, 0.3f}));
  EXPECT_EQ(headset->productName(), "Daydream View");
}

TEST_F(PoseTrackers, ADisabledTrackerNoLongerFollows) {
  devices().Configure(HeadsetFamily::ViveFocus);
  GameObject* head = GameObject::Create("head");
  auto* t = head->AddComponent<FocusPoseTracker>();
  // No frame has run yet, so the height of 1.6 was already applied when the component was added.
  EXPECT_EQ(head->transform()->localPosition(), (Vector3{0, 1.6f, 0})) << "the head's default height";
  t->SetEnabled(false);
  // The device moves to a height of 2 while the tracker is off. The frame must leave the object at
  // 1.6.
  devices().SetHeadPosition({0, 2, 0});
  Frames(1);
  EXPECT_EQ(head->transform()->localPosition(), (Vector3{0, 1.6f, 0}));
  // No frame runs between this call and the check, so enabling has to write the pose itself
  // instead of waiting for the next update.
  t->SetEnabled(true);
  EXPECT_EQ(head->transform()->localPosition(), (Vector3{0, 2, 0})) << "enabling applies the devices at once";
}
}  // namespace
