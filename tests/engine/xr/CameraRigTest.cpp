// The Oculus camera rig and tracked remote inside a world.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/xr/OculusCameraRig.h"
#include "engine/xr/OculusTrackedRemote.h"
#include "tests/engine/xr/XrWorld.h"

using namespace engine;
using namespace engine::xr;
using namespace engine::xr::test;

namespace {
// Builds a camera rig in the fixture's world, feeds head and controller state through devices(),
// and compares the rig's transforms with what was fed. Feeds are staged, so a test calls Frames(1)
// between a feed and the checks that depend on it. The rigs in the movement tests are turned away
// from identity, so a result that skipped the rig's own transform would not match.
class CameraRig : public XrWorld {
 protected:
  // Position and yaw are set before AddComponent, so the component starts on an object that is
  // already in place. The returned pointer belongs to the game object and the tests never free it.
  OculusCameraRig* MakeRig(Vector3 at, float yaw) {
    GameObject* go = GameObject::Create("GoCameraRig");
    go->transform()->SetPosition(at);
    go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    return go->AddComponent<OculusCameraRig>();
  }
};

// No frame runs here: the hierarchy and the registration with XrSystem must both be complete when
// AddComponent returns.
TEST_F(CameraRig, MakesItsTrackingSpaceAndAnchorsUnderTheExpectedNames) {
  OculusCameraRig* rig = MakeRig({}, 0);
  Transform* space = rig->transform()->Find("TrackingSpace");
  // Fatal, because the loop below dereferences the pointer.
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(rig->trackingSpace(), space);
  for (const char* name : {"CenterEyeAnchor", "LeftEyeAnchor", "RightEyeAnchor", "LeftHandAnchor", "RightHandAnchor"})
    EXPECT_NE(space->Find(name), nullptr) << name;
  EXPECT_EQ(space->Find("CenterEyeAnchor"), rig->centerEyeAnchor());
  EXPECT_EQ(XrSystem::Current().trackingSpace(), space);
}

// The scene brings its own TrackingSpace with one of the anchors in it, and the rig has to adopt
// both rather than build a second set.
TEST_F(CameraRig, KeepsAnchorsTheSceneAlreadyHas) {
  ASSERT_NE(LoadScene("rig.json", R"({"objects": [
      {"id": 1, "name": "GoCameraRig", "components": [{"type": "OculusCameraRig", "fields": {"ipd": 0.06}}],
       "children": [{"id": 2, "name": "TrackingSpace", "children": [{"id": 3, "name": "CenterEyeAnchor"}]}]}]})"),
            nullptr);
  GameObject* centre = GameObject::Find("CenterEyeAnchor");
  auto* rig = GameObject::Find("GoCameraRig")->GetComponent<OculusCameraRig>();
  EXPECT_EQ(rig->centerEyeAnchor(), centre->transform());
  // One anchor from the scene plus four added makes 5; a duplicate centre eye would make 6.
  EXPECT_EQ(rig->trackingSpace()->childCount(), 5) << "the four missing anchors were added beside it";
  EXPECT_FLOAT_EQ(rig->ipd, 0.06f);
}

// The rig is moved and turned by 90 degrees so that local and world values differ, and a mix-up of
// the two spaces fails the checks.
TEST_F(CameraRig, MovesTheEyeAnchorsWithTheHeadPose) {
  OculusCameraRig* rig = MakeRig({2, 0, 3}, 90);
  Pose head{{0.1f, 0.2f, 0.0f}, Quaternion::Euler(-10, 30, 0)};
  devices().SetHeadPose(head);
  EXPECT_FALSE(Vector3::Approximately(rig->centerEyeAnchor()->localPosition(), head.position))
      << "not before the latch";
  Frames(1);

  // Compared exactly, since the head position should arrive as the anchor's local position with no
  // arithmetic on the way; the rotation gets a tolerance.
  EXPECT_EQ(rig->centerEyeAnchor()->localPosition(), head.position);
  EXPECT_TRUE(Quaternion::Approximately(rig->centerEyeAnchor()->localRotation(), head.rotation));
  // In the world: the rig's pose applied; the eyes sit one ipd apart along the head's right.
  Transform* c = rig->centerEyeAnchor();
  EXPECT_TRUE(Vector3::Approximately(c->position(), rig->transform()->TransformPoint(head.position), 1e-5f));
  // Taken from left to right, so swapped eyes would keep the right length but point against the
  // head's right and fail the angle check.
  Vector3 across = rig->rightEyeAnchor()->position() - rig->leftEyeAnchor()->position();
  EXPECT_NEAR(across.magnitude(), rig->ipd, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(across, c->right()), 0.0f, 0.05f);
  // With the distance and direction already checked, the midpoint fixes both eyes: each lies half
  // an ipd from the centre.
  EXPECT_TRUE(Vector3::Approximately((rig->leftEyeAnchor()->position() + rig->rightEyeAnchor()->position()) * 0.5f,
                                     c->position(), 1e-5f));
  for (Transform* eye : {rig->leftEyeAnchor(), rig->rightEyeAnchor()})
    EXPECT_TRUE(Quaternion::Approximately(eye->rotation(), c->rotation()));

  // A later head turn reaches the anchors in the frame that latches it.
  devices().SetHeadRotation(Quaternion::Euler(0, -45, 0));
  Frames(1);
  EXPECT_TRUE(Quaternion::Approximately(rig->centerEyeAnchor()->localRotation(), Quaternion::Euler(0, -45, 0)));
}

TEST_F(CameraRig, TheTrackedRemoteFollowsItsRemoteAndShowsItsModelOnlyWhileConnected) {
  OculusCameraRig* rig = MakeRig({0, 0, 0}, 180);
  // The model is a child object of its own, so hiding it leaves the object that carries the remote
  // component active.
  GameObject* remoteGo = GameObject::Create("GoTrackedRemote", rig->rightHandAnchor());
  GameObject* modelGo = GameObject::Create("Model", remoteGo->transform());
  auto* remote = remoteGo->AddComponent<OculusTrackedRemote>();
  remote->model = modelGo;
  remoteGo->transform()->SetLocalPosition({0.05f, -0.15f, 0});

  devices().SetControllerPose(Hand::Right, {{0.2f, -0.4f, 0.3f}, Quaternion::Euler(20, 40, 0)});
  Frames(1);
  // The tracking space's rotation stands on the left because the fed rotation is relative to it;
  // with the rig at 180 degrees, leaving it out would give a different result.
  Quaternion expected = rig->trackingSpace()->rotation() * Quaternion::Euler(20, 40, 0);
  EXPECT_TRUE(Quaternion::Approximately(remoteGo->transform()->rotation(), expected));
  EXPECT_EQ(remoteGo->transform()->localPosition(), (Vector3{0.05f, -0.15f, 0})) << "the game's offset is kept";
  EXPECT_TRUE(remote->isConnected());
  EXPECT_TRUE(modelGo->activeSelf());

  devices().SetConnected(Hand::Right, false);
  Frames(1);
  EXPECT_FALSE(remote->isConnected());
  EXPECT_FALSE(modelGo->activeSelf());
  devices().SetConnected(Hand::Right, true);
  Frames(1);
  EXPECT_TRUE(modelGo->activeSelf());

  // The user switches hands: the game moves the remote to the left anchor and sets its hand.
  devices().SetDominantHand(Hand::Left);
  // Fed before the frame that latches the hand switch; the last check of the test expects this
  // pose to have been taken for the left hand.
  devices().SetControllerPose(Hand::Left, {{-0.2f, -0.4f, 0.3f}, Quaternion::Euler(0, -30, 0)});
  Frames(1);
  EXPECT_FALSE(modelGo->activeSelf()) << "it still follows the right remote, which is gone";
  // Hand and parent are changed by separate calls, and both are made before the next frame.
  remote->SetHand(Hand::Left);
  remoteGo->transform()->SetParent(rig->leftHandAnchor(), false);
  Frames(1);
  EXPECT_TRUE(modelGo->activeSelf());
  EXPECT_TRUE(Quaternion::Approximately(remoteGo->transform()->rotation(),
                                        rig->trackingSpace()->rotation() * Quaternion::Euler(0, -30, 0)));
}

TEST_F(CameraRig, AimingAtAWorldPointTurnsTheControllerTowardsItThroughTheRig) {
  OculusCameraRig* rig = MakeRig({5, 0, -2}, 90);
  std::string error;
  // Straight along world z from the rig and one unit up. The rig is turned by 90 degrees, so an
  // aim that ignored its yaw would point far off the target.
  Vector3 target{5, 1, 8};
  ASSERT_TRUE(world->GetSubsystem<Timeline>().LoadJson(
      Json{{"events", Json::array({Json{{"frame", 1}, {"do", "aim"}, {"at", {target.x, target.y, target.z}}}})}},
      "aim.json", error))
      << error;
  Frames(1);
  Transform* hand = rig->rightHandAnchor();
  // Measured from the hand's own position, not the rig's, because the ray leaves from there.
  Vector3 toTarget = (target - hand->position()).normalized();
  EXPECT_NEAR(Vector3::Angle(hand->forward(), toTarget), 0.0f, 0.05f);
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 0);
}
}  // namespace
