// Rig selection per headset family, the eye cameras and the live back end,
// on the player-rig template the boot scene is built from.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/xr/Platform.h"
#include "game/core/input/Controls.h"
#include "game/core/input/OculusControls.h"
#include "game/core/platform/CameraManager.h"
#include "game/core/platform/PlatformManager.h"
#include "game/core/player/PlayerController.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::LogLevel;

// Instantiates the PlayerRig template in a bare test world, with no scene load, and checks which
// rig was selected for a given platform. BuildRig fixes the platform, creates the rig and returns
// its PlayerController, from which the tests reach the camera manager, its list of rig entries and
// the active eye cameras. The tests run no frames themselves, so they describe the state as
// instantiation leaves it. Tests that loop over platforms replace the world before each build, so
// that objects from the previous rig cannot be found by the next one.
class CameraManagerTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
  }
  // The platform has to be set before Instantiate, since selection has already happened when that
  // returns. The checks are non-fatal because gtest's fatal ones need a void function; a failed
  // instantiation therefore yields null to the caller. The returned component belongs to the
  // current world and must not be used after that world is reset.
  PlayerController* BuildRig(Platform p) {
    PlatformManager::SetPlatformForTests(p);
    std::string err;
    engine::TemplateRef t = engine::TemplateRef::Get("PlayerRig", err);
    EXPECT_TRUE(t) << err;
    engine::GameObject* rig = engine::Instantiate(t);
    EXPECT_NE(rig, nullptr);
    return rig ? rig->GetComponent<PlayerController>() : nullptr;
  }
  // A null camera counts as a mismatch, so callers can pass an eye that was not found.
  static bool OnObject(engine::render::Camera* c, const char* name) { return c && c->gameObject()->name() == name; }
};

TEST_F(CameraManagerTest, OculusGoActivatesEntryOneWithAllEyesAndItsBackEnd) {
  PlayerController* pc = BuildRig(Platform::Oculus_Go);
  ASSERT_NE(pc, nullptr);
  CameraManager* cm = pc->m_CamManager.get();
  ASSERT_NE(cm, nullptr);
  EXPECT_EQ(log->Count(LogLevel::Info, "Platform: Oculus_Go"), 1);
  EXPECT_TRUE(cm->initialized);
  EXPECT_TRUE(pc->initialized);
  ASSERT_TRUE(cm->platformCamera);
  EXPECT_EQ(cm->platformCamera.get(), cm->m_CameraList[1].get());
  EXPECT_TRUE(cm->platformCamera->activeInHierarchy());
  // These are the other entries the tests in this fixture expect to be filled. They are listed by
  // index because the list can also hold empty entries, which must not be dereferenced.
  for (int i : {0, 2, 3, 4, 8, 10}) EXPECT_FALSE(cm->m_CameraList[static_cast<size_t>(i)]->activeSelf()) << i;
  EXPECT_TRUE(OnObject(cm->activeCamera->CenterEye(), "CenterEyeAnchor"));
  EXPECT_TRUE(OnObject(cm->activeCamera->LeftEye(), "LeftEyeAnchor"));
  EXPECT_TRUE(OnObject(cm->activeCamera->RightEye(), "RightEyeAnchor"));
  auto* oc = dynamic_cast<OculusControls*>(Controls::Live());
  ASSERT_NE(oc, nullptr);
  // The back end sits on the activated rig object itself, so switching that entry on is what
  // brings its controls to life.
  EXPECT_EQ(oc->gameObject(), cm->platformCamera.get());
  EXPECT_EQ(pc->m_Controls.get(), oc);
  ASSERT_TRUE(oc->hmd);
  EXPECT_EQ(oc->hmd->gameObject()->name(), "OVRCameraRigQuix");
  ASSERT_TRUE(pc->PlayerHand);
  EXPECT_EQ(pc->PlayerHand->name(), "GoTrackedRemote");
  EXPECT_TRUE(pc->m_animator && pc->m_animator->enabled());
}

TEST_F(CameraManagerTest, RigPerFamily) {
  struct Case {
    Platform p;
    // Index into m_CameraList. Platforms may share an entry: both Daydream values expect 8.
    int entry;
    const char* centre;
    // True when the left eye has a camera of its own; false when both side eyes must return the
    // centre camera.
    bool eyesOwn;
  };
  const Case cases[] = {
      {Platform::Default, 0, "Rig_Default", false},
      {Platform::Oculus_Rift, 2, "CenterEyeAnchor", true},
      {Platform::Oculus_Quest, 3, "CenterEyeAnchor", true},
      {Platform::Vive, 4, "Camera", false},
      {Platform::Daydream, 8, "head", false},
      {Platform::Daydream_Standalone, 8, "head", false},
      {Platform::ViveFocus, 10, "head", true},
  };
  for (const Case& c : cases) {
    // The old world is destroyed before the new one is constructed. Assigning the new one directly
    // would construct it first, leaving two worlds alive at once for a moment.
    world.reset();
    world = std::make_unique<engine::World>();
    PlayerController* pc = BuildRig(c.p);
    CameraManager* cm = pc->m_CamManager.get();
    EXPECT_EQ(cm->platformCamera.get(), cm->m_CameraList[static_cast<size_t>(c.entry)].get()) << ToString(c.p);
    EXPECT_TRUE(OnObject(cm->activeCamera->CenterEye(), c.centre)) << ToString(c.p);
    // Every rig has the hand object the player rig looks up, inside the active rig.
    ASSERT_TRUE(pc->PlayerHand) << ToString(c.p);
    EXPECT_EQ(pc->PlayerHand->name(), "GoTrackedRemote");
    // The hand object has the same name in every rig, so the name alone cannot show that the right
    // one was found; its ancestry can.
    EXPECT_TRUE(pc->PlayerHand->transform()->IsChildOf(cm->platformCamera->transform())) << ToString(c.p);
    if (!c.eyesOwn) {
      EXPECT_EQ(cm->activeCamera->LeftEye(), cm->activeCamera->CenterEye()) << ToString(c.p);
      EXPECT_EQ(cm->activeCamera->RightEye(), cm->activeCamera->CenterEye()) << ToString(c.p);
    } else {
      EXPECT_NE(cm->activeCamera->LeftEye(), cm->activeCamera->CenterEye()) << ToString(c.p);
    }
  }
}

TEST(PlatformNames, EveryPlatformIsABuildSettingSpelledByItsName) {
  // Walking the values by number covers a newly added platform without an edit here, as long as
  // the enum stays contiguous from 0 and kPlatformCount grows with it.
  for (int i = 0; i < kPlatformCount; ++i) {
    const Platform p = static_cast<Platform>(i);
    EXPECT_EQ(ParsePlatform(ToString(p)), p) << ToString(p);
    EXPECT_TRUE(engine::xr::FamilyOfSetting(ToString(p))) << ToString(p) << " cannot be chosen with VR_PLATFORM";
  }
  // Parsing wants the exact spelling: "Oculus Go" with a space is refused although Oculus_Go is a
  // platform.
  for (const char* text : {"", "Unknown", "gear", "Oculus Go"}) EXPECT_FALSE(ParsePlatform(text)) << text;
  EXPECT_EQ(ParsePlatform(engine::xr::BuildSettingName()), PlatformManager::BuildPlatform());
}

TEST_F(CameraManagerTest, DaydreamLogsItsLine) {
  BuildRig(Platform::Daydream_Standalone);
  EXPECT_EQ(log->Count(LogLevel::Info, "Platform: Daydream_Standalone"), 1);
  // The standalone value shares the Daydream rig, and it must produce this line as well as its own
  // platform line.
  EXPECT_EQ(log->Count(LogLevel::Info, "Daydream active"), 1);
}

TEST_F(CameraManagerTest, FamiliesWithoutRigActivateNothingButInitialize) {
  for (Platform p : {Platform::Gear, Platform::OpenVR, Platform::Windows_MixedReality}) {
    world.reset();
    world = std::make_unique<engine::World>();
    PlayerController* pc = BuildRig(p);
    CameraManager* cm = pc->m_CamManager.get();
    // Initialized means that selection has run, not that it found a rig. The activeCamera object
    // exists even then and answers null for the centre eye.
    EXPECT_TRUE(cm->initialized);
    EXPECT_FALSE(cm->platformCamera);
    EXPECT_EQ(cm->activeCamera->CenterEye(), nullptr);
    EXPECT_EQ(Controls::Live(), nullptr) << ToString(p);
    for (auto& e : cm->m_CameraList) {
      // Entries may be empty, so only the filled ones can be asked whether they are inactive.
      if (e) {
        EXPECT_FALSE(e->activeSelf());
      }
    }
  }
}

TEST_F(CameraManagerTest, DestroyedSideEyeFallsBackToCentre) {
  PlayerController* pc = BuildRig(Platform::Oculus_Go);
  ActiveCamera& cams = *pc->m_CamManager->activeCamera;
  // Immediate destruction makes the camera gone by the next line, with no frame in between. The
  // fallback must therefore be worked out when LeftEye() is called, and the untouched right eye
  // shows that it applies to each side separately.
  engine::World::Current().DestroyImmediate(cams.LeftEye());
  EXPECT_EQ(cams.LeftEye(), cams.CenterEye());
  EXPECT_NE(cams.RightEye(), cams.CenterEye());
}

TEST_F(CameraManagerTest, MissingHandObjectWarns) {
  // Gear activates no rig, so no hand object is active anywhere.
  BuildRig(Platform::Gear);
  EXPECT_EQ(log->Count(LogLevel::Warning, "no active object \"GoTrackedRemote\""), 1);
}

}  // namespace
}  // namespace game
