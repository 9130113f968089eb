// The pointer: the hover contract of the cast against a scripted scene, the
// pointer-button flag, the aim point, the reticle's target and colour, and the
// whole path from the simulated remote through the Go back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/input/ChestBeam.h"
#include "game/core/input/ControllerPointer.h"
#include "game/core/input/ControllerWorldForward.h"
#include "game/core/input/PointerRaycast.h"
#include "game/core/input/UIShotDisabler.h"
#include "game/core/platform/CameraManager.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/Design_Constants.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "tests/game/core/input/GoRig.h"
#include "tests/game/core/input/InputTestSupport.h"

namespace game::test {
namespace {

using engine::Vector3;

std::vector<std::string> journal;

// Writes every hover call it gets into the journal as "<object>:<call>".
class RecordingTarget : public PointerIOBJ {
 public:
  void OnPointerEnter() override {
    PointerIOBJ::OnPointerEnter();
    journal.push_back(name() + ":enter");
  }
  void OnPointerStay() override {
    PointerIOBJ::OnPointerStay();
    journal.push_back(name() + ":stay");
  }
  void OnPointerExit() override {
    PointerIOBJ::OnPointerExit();
    journal.push_back(name() + ":exit");
  }
};

class RecordingButton : public UIShotDisabler {
 public:
  void OnPointerEnter() override {
    UIShotDisabler::OnPointerEnter();
    journal.push_back(name() + ":enter");
  }
  void OnPointerExit() override {
    UIShotDisabler::OnPointerExit();
    journal.push_back(name() + ":exit");
  }
};

std::vector<std::string> Take() {
  std::vector<std::string> j;
  j.swap(journal);
  return j;
}
using J = std::vector<std::string>;

// The cast run directly, from the origin along +Z (the aim point is set by hand).
class PointerCastTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    engine::TypeRegistry::Register<RecordingTarget>("RecordingTarget");
    engine::TypeRegistry::Register<RecordingButton>("RecordingButton");
    journal.clear();
    scene.Install();
    AimAlong({0, 0, 1});
  }
  void AimAlong(Vector3 dir) { ChestBeam::finalPosition = dir * 100.0f; }
  PointerRaycast::Result Cast() { return PointerRaycast::Run(Vector3::zero(), nullptr, hovered, ray); }
  template <class T = RecordingTarget>
  T* Target(const char* name, Vector3 at, float radius = 0.5f) {
    engine::GameObject* go = Make(name, kPointerLayer, at);
    scene.Add(go, at, radius);
    return go->AddComponent<T>();
  }
  engine::GameObject* Wall(const char* name, Vector3 at, int layer = 0, float radius = 0.5f) {
    engine::GameObject* go = Make(name, layer, at);
    scene.Add(go, at, radius);
    return go;
  }

  ScriptedPointerScene scene;
  engine::Handle<PointerIOBJ> hovered;
  engine::render::Ray ray;
};

TEST_F(PointerCastTest, OneEnterThenStaysThenOneExit) {
  RecordingTarget* t = Target("A", {0, 0, 5});
  for (int i = 0; i < 4; ++i) Cast();
  EXPECT_EQ(Take(), (J{"A:enter", "A:stay", "A:stay", "A:stay"}));
  EXPECT_TRUE(t->currentlyActive);
  EXPECT_EQ(hovered.get(), t);
  AimAlong({1, 0, 0});
  Cast();
  Cast();
  EXPECT_EQ(Take(), (J{"A:exit"}));
  EXPECT_FALSE(t->currentlyActive);
  EXPECT_EQ(hovered.get(), nullptr);
}

TEST_F(PointerCastTest, TheHoveredTargetHoldsTheReticle) {
  Target("A", {0, 0, 5});
  Wall("Floor", {0, 0, 30}, kEnvironmentLayer);
  PointerRaycast::Result r = Cast();
  EXPECT_NEAR(r.reticleTarget.z, 4.5f, 1e-3f);
}

TEST_F(PointerCastTest, StraightFromOneTargetToAnotherExitsFirst) {
  Target("A", {0, 0, 5});
  Target("B", {3, 0, 3});  // off the ray at first
  Cast();
  EXPECT_EQ(Take(), (J{"A:enter"}));
  scene.shapes[1].center = {0, 0, 3};  // B moves in front of A
  PointerRaycast::Result r = Cast();
  EXPECT_EQ(Take(), (J{"A:exit", "B:enter"}));
  EXPECT_NEAR(r.reticleTarget.z, 2.5f, 1e-3f);
}

TEST_F(PointerCastTest, AHiddenTargetIsNotHoveredAndLosesItsHover) {
  Target("A", {0, 0, 5});
  Cast();
  ASSERT_EQ(Take(), (J{"A:enter"}));
  for (int layer : {0, 5}) {  // "Default", then "UI"
    SCOPED_TRACE(layer);
    engine::GameObject* wall = Wall("Wall", {0, 0, 2}, layer);
    PointerRaycast::Result r = Cast();
    EXPECT_EQ(Take(), (J{"A:exit"}));
    EXPECT_EQ(r.reticleTarget, Vector3::zero());  // a hover ended this frame: idle
    Cast();
    EXPECT_EQ(Take(), J{});
    scene.shapes.pop_back();
    world->DestroyImmediate(wall);
    Cast();
    EXPECT_EQ(Take(), (J{"A:enter"}));
  }
}

TEST_F(PointerCastTest, OcclusionReachesJustPastTheTargetAndAMissHidesNothing) {
  Target("A", {0, 0, 5});
  Cast();
  ASSERT_EQ(scene.calls.size(), 3u);
  EXPECT_FLOAT_EQ(scene.calls[0].maxDistance, PointerRaycast::kEnvironmentRange);
  EXPECT_FLOAT_EQ(scene.calls[1].maxDistance, PointerRaycast::kInteractableRange);
  // The target's own surface lies 5 - 0.5 - radius along the ray; the occlusion cast reaches just past it.
  EXPECT_NEAR(scene.calls[2].maxDistance, 5.0f - 0.5f - PointerRaycast::kRadius + PointerRaycast::kOcclusionEpsilon,
              1e-4f);
  ASSERT_EQ(Take(), (J{"A:enter"}));

  // A cast that finds nothing up to the target (its own surface just out of
  // reach) must not read as "hidden": the hover stays.
  PointerSphereCastFn inner = [this](const engine::render::Ray& r, float rad, float d, int m) {
    return scene.Cast(r, rad, d, m);
  };
  int n = 0;
  PointerCast::Set([&](const engine::render::Ray& r, float rad, float d, int m) -> std::optional<PointerHit> {
    if (n++ % 3 == 2) return std::nullopt;  // every occlusion cast misses
    return inner(r, rad, d, m);
  });
  Cast();
  Cast();
  EXPECT_EQ(Take(), (J{"A:stay", "A:stay"}));
}

TEST_F(PointerCastTest, TheTargetsOwnBodyDoesNotHideIt) {
  // The collider sits on a child; both casts report the body's object as the hit object.
  engine::GameObject* body = Make("Body", kPointerLayer, {0, 0, 5});
  engine::GameObject* part = Make("Part", kPointerLayer, {0, 0, 5});
  part->transform()->SetParent(body->transform());
  auto* t = part->AddComponent<RecordingTarget>();
  scene.Add(part, {0, 0, 5}, 0.5f, body);
  Cast();
  EXPECT_EQ(Take(), (J{"Part:enter"}));
  EXPECT_EQ(hovered.get(), t);
}

TEST_F(PointerCastTest, AnObjectWithoutTargetEndsTheHover) {
  Target("A", {0, 0, 5});
  Cast();
  ASSERT_EQ(Take(), (J{"A:enter"}));
  Wall("Plain", {0, 0, 2}, kPointerLayer);  // on the pointer layer, no PointerIOBJ
  Wall("Floor", {0, 0, 40}, kEnvironmentLayer);
  PointerRaycast::Result r = Cast();
  EXPECT_EQ(Take(), (J{"A:exit"}));
  EXPECT_EQ(hovered.get(), nullptr);
  EXPECT_EQ(r.reticleTarget, Vector3::zero());  // the frame the hover ended
  r = Cast();
  EXPECT_NEAR(r.reticleTarget.z, 1.5f, 1e-3f);  // then the environment cast decides (it sees the layer)
}

TEST_F(PointerCastTest, AnActiveFlagGivesStayNotEnter) {
  RecordingTarget* t = Target("A", {0, 0, 5});
  t->currentlyActive = true;  // e.g. a teleport point within 0.4 s of its exit
  Cast();
  EXPECT_EQ(Take(), (J{"A:stay"}));
}

TEST_F(PointerCastTest, ADestroyedTargetGetsNoExit) {
  RecordingTarget* t = Target("A", {0, 0, 5});
  Cast();
  ASSERT_EQ(Take(), (J{"A:enter"}));
  engine::Destroy(t->gameObject());  // pending until the end of the frame
  AimAlong({1, 0, 0});
  Cast();
  EXPECT_EQ(Take(), J{});
  Frames(1);  // let the destruction finish inside a frame
  EXPECT_EQ(hovered.get(), nullptr);
}

TEST_F(PointerCastTest, ATargetDestroyedEarlierInTheFrameIsNeverCalled) {
  // Destroying the component leaves its object, which the casts still hit,
  // until the frame ends.
  RecordingTarget* fresh = Target("A", {0, 0, 5});
  engine::Destroy(fresh);
  Cast();
  EXPECT_EQ(Take(), J{});  // no enter
  EXPECT_EQ(hovered.get(), nullptr);

  RecordingTarget* b = Target("B", {0, 2, 5});
  AimAlong({0, 2, 5});
  Cast();
  ASSERT_EQ(Take(), (J{"B:enter"}));
  engine::Destroy(b);
  Cast();
  EXPECT_EQ(Take(), J{});  // neither stay nor exit
}

TEST_F(PointerCastTest, NothingInRangeDriftsIdle) {
  Wall("Far", {0, 0, 250}, kEnvironmentLayer);
  PointerRaycast::Result r = Cast();
  EXPECT_EQ(r.reticleTarget, Vector3::zero());
  EXPECT_EQ(Take(), J{});
}

TEST_F(PointerCastTest, TheEnvironmentCastSkipsThePlayersOwnLayers) {
  for (int layer : {2, 5, kBallsLayer, kPlayerLayer}) {  // "Ignore Raycast", "UI", "Balls", "Player"
    SCOPED_TRACE(layer);
    engine::GameObject* go = Wall("Skip", {0, 0, 3}, layer);
    EXPECT_EQ(Cast().reticleTarget, Vector3::zero());
    scene.shapes.pop_back();
    world->DestroyImmediate(go);
  }
  Wall("Env", {0, 0, 3}, kEnvironmentLayer);
  EXPECT_NEAR(Cast().reticleTarget.z, 2.5f, 1e-3f);
}

TEST_F(PointerCastTest, PointerButtonsRaiseTheShotOverride) {
  Target<RecordingButton>("B1", {0, 0, 5});
  Target<RecordingButton>("B2", {4, 0, 5});
  Cast();
  EXPECT_TRUE(UIShotDisabler::UI_BallShot_Override);
  AimAlong({4, 0, 5});
  Cast();  // straight onto the other button: cleared by the exit, set by the enter
  EXPECT_EQ(Take(), (J{"B1:enter", "B1:exit", "B2:enter"}));
  EXPECT_TRUE(UIShotDisabler::UI_BallShot_Override);
  AimAlong({-1, 0, 0});
  Cast();
  EXPECT_FALSE(UIShotDisabler::UI_BallShot_Override);
}

TEST_F(PointerCastTest, AHoveredButtonThatIsDestroyedClearsTheOverride) {
  auto* b = Target<RecordingButton>("B1", {0, 0, 5});
  Cast();
  ASSERT_TRUE(UIShotDisabler::UI_BallShot_Override);
  engine::Destroy(b->gameObject());
  Frames(1);
  EXPECT_FALSE(UIShotDisabler::UI_BallShot_Override);
}

TEST_F(PointerCastTest, AnUnhoveredButtonThatIsDestroyedLeavesTheOverride) {
  auto* a = Target<RecordingButton>("B1", {0, 0, 5});
  Target<RecordingButton>("B2", {4, 0, 5});
  AimAlong({4, 0, 5});
  Cast();
  ASSERT_TRUE(UIShotDisabler::UI_BallShot_Override);
  engine::Destroy(a->gameObject());
  Frames(1);
  EXPECT_TRUE(UIShotDisabler::UI_BallShot_Override);
}

TEST_F(PointerCastTest, ReticleColour) {
  EXPECT_EQ(PointerRaycast::ReticleColor(), engine::Color::white());  // no game state yet
  engine::GameObject* gs = Make("GameState");
  gs->SetActive(false);
  auto* ds = gs->AddComponent<DataStorage>();
  gs->SetActive(true);
  ASSERT_EQ(DataStorage::instance.get().get(), ds);
  const engine::Color steps[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  Design_Constants::BALL_VELOCITY_COLORS = MakeColorTable({steps[0], steps[1], steps[2], steps[3]});
  struct Case {
    int step;
    bool teleporter;
    engine::Color expected;
  };
  const Case cases[] = {
      {0, false, steps[0]},
      {3, false, steps[3]},
      {2, true, {0, 1, 1, 1}},
      {4, false, engine::Color::white()},
      {-1, false, engine::Color::white()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.step);
    ds->currentSpeedIterator = k.step;
    TeleportPoint::PointingAtTeleporter = k.teleporter;
    EXPECT_EQ(PointerRaycast::ReticleColor(), k.expected);
    EXPECT_EQ(Cast().reticleColor, k.expected);
  }
}

TEST_F(PointerCastTest, ATargetMadeBeforeTheBackEndFindsItLater) {
  RecordingTarget* t = Target("A", {0, 0, 5});
  EXPECT_EQ(t->controls(), nullptr);
  GoRig rig = BuildGoRig();
  EXPECT_EQ(t->controls(), rig.controls);
}

// The aim point components.
class AimPointTest : public InputFixture {};

TEST_F(AimPointTest, ForwardThenChestBeamGiveTheAimPointInTheSameFrame) {
  EXPECT_EQ(ChestBeam::finalPosition.get(), Vector3::zero());
  engine::GameObject* chest = Make("Chest", 0, {0, 1.2f, 0});
  chest->AddComponent<ChestBeam>();  // made first: the priorities must still put it second
  engine::GameObject* hand = Make("Hand", 0, {0.2f, 1.0f, 0.3f});
  hand->AddComponent<ControllerWorldForward>();
  hand->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  Frames(1);
  EXPECT_TRUE(Vector3::Approximately(ControllerWorldForward::WORLD_FWD.get(), {1, 0, 0}));
  EXPECT_TRUE(Vector3::Approximately(ChestBeam::finalPosition.get(), {100, 1.2f, 0}, 1e-3f));
}

TEST_F(AimPointTest, ChestBeamAloneAimsAtItself) {
  engine::GameObject* chest = Make("Chest", 0, {0, 1.2f, 0});
  chest->AddComponent<ChestBeam>();
  Frames(1);
  EXPECT_EQ(ChestBeam::finalPosition.get(), Vector3(0, 1.2f, 0));
}

// The reticle on its own.
class ReticleTest : public InputFixture {};

TEST_F(ReticleTest, TargetsSitOnTheControllersLineLessThePullBack) {
  engine::GameObject* ctrl = Make("Controller", 0, {0, 1, 0});
  engine::GameObject* ret = engine::GameObject::Create("Reticle", ctrl->transform());
  auto* p = ret->AddComponent<ControllerPointer>();
  p->SetPointerPosition({3, 1, 4});  // 5 away, off the forward line
  EXPECT_TRUE(Vector3::Approximately(p->worldLocationForTest(), {0, 1, 4.99f}, 1e-4f));
  p->SetPointerPosition(Vector3::zero());
  EXPECT_EQ(p->worldLocationForTest(), Vector3::zero());
}

TEST_F(ReticleTest, ColourTintsMainAndEmission) {
  engine::GameObject* ret = Make("Reticle");
  ret->SetActive(false);
  ret->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::render::Material>());
  auto* p = ret->AddComponent<ControllerPointer>();
  ret->SetActive(true);
  ASSERT_NE(p->materialForTest(), nullptr);
  p->SetPointerColor({0, 1, 1, 1});
  EXPECT_EQ(p->materialForTest()->GetColor("_Color"), engine::Color(0, 1, 1, 1));
  EXPECT_EQ(p->materialForTest()->GetColor("_EmissionColor"), engine::Color(0, 1, 1, 1));
  auto* bare = Make("Bare")->AddComponent<ControllerPointer>();
  bare->SetPointerColor({1, 0, 0, 1});  // no material: nothing happens
  EXPECT_EQ(bare->materialForTest(), nullptr);
}

TEST_F(ReticleTest, FacesAwayFromTheEyeAndEasesTowardItsTarget) {
  engine::GameObject* eyeGo = Make("CenterEyeAnchor", 0, {0, 1.6f, -1});
  auto* eye = eyeGo->AddComponent<engine::render::Camera>();
  auto* cm = Make("CameraManager")->AddComponent<CameraManager>();
  cm->activeCamera->SetCenterEye(eye);
  engine::GameObject* ctrl = Make("Controller", 0, {0, 1, 0});
  engine::GameObject* ret = engine::GameObject::Create("Reticle", ctrl->transform());
  ret->SetActive(false);
  auto* p = ret->AddComponent<ControllerPointer>();
  p->camManager = cm;
  ret->SetActive(true);

  Frames(1);  // the eye is looked up; nothing moves yet
  EXPECT_EQ(ret->transform()->position(), Vector3(0, 1, 0));
  Frames(1);  // idle: toward 25 ahead of the controller by dt * 10
  Vector3 idleGoal{0, 1, 25};
  EXPECT_NEAR(ret->transform()->position().z, 25.0f * (10.0f / 72.0f), 1e-3f);
  Frames(200);
  EXPECT_TRUE(Vector3::Approximately(ret->transform()->position(), idleGoal, 1e-2f));
  // Facing: forward points straight away from the eye.
  Vector3 away = (ret->transform()->position() - eyeGo->transform()->position()).normalized();
  EXPECT_TRUE(Vector3::Approximately(ret->transform()->forward(), away, 1e-3f));

  p->SetPointerPosition({0, 1, 5});
  Frames(1);  // toward the target by dt * 50
  float z = ret->transform()->position().z;
  EXPECT_NEAR(z, 25.0f + (4.99f - 25.0f) * (50.0f / 72.0f), 1e-2f);
  Frames(30);
  EXPECT_NEAR(ret->transform()->position().z, 4.99f, 1e-3f);
}

TEST_F(ReticleTest, NoControllerWarnsOnceAndStaysPut) {
  auto* p = Make("Reticle")->AddComponent<ControllerPointer>();  // at the root: no parent either
  p->SetPointerPosition({0, 0, 5});
  p->SetPointerPosition({0, 0, 6});
  EXPECT_EQ(p->worldLocationForTest(), Vector3::zero());
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no controller"), 1);
}

// From the remote to the hover calls, through the kit, the aim point and the Go back end.
class PointerThroughBackEndTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    engine::TypeRegistry::Register<RecordingTarget>("RecordingTarget");
    journal.clear();
    scene.Install();
    rig = BuildGoRig();
    rig.remote->AddComponent<ControllerWorldForward>();
    rig.rig->AddComponent<ChestBeam>();
    engine::GameObject* ret = engine::GameObject::Create("Reticle", rig.remote->transform());
    reticle = ret->AddComponent<ControllerPointer>();
    rig.controls->controllerPointer = reticle;
    Frames(1);  // the rig settles: the remote takes its resting pose
    Vector3 ahead = rig.remote->transform()->position() + rig.remote->transform()->forward() * 6.0f;
    engine::GameObject* go = Make("Target", kPointerLayer, ahead);
    scene.Add(go, ahead, 0.5f);
    target = go->AddComponent<RecordingTarget>();
  }
  void Yaw(float deg) {
    const engine::xr::Pose* p = devices().fedControllerPose(engine::xr::Hand::Right);
    devices().SetControllerPose(engine::xr::Hand::Right, {p->position, engine::Quaternion::Euler(0, deg, 0)});
  }

  ScriptedPointerScene scene;
  GoRig rig;
  ControllerPointer* reticle = nullptr;
  RecordingTarget* target = nullptr;
};

TEST_F(PointerThroughBackEndTest, HoverEnterStayExitFollowTheRemote) {
  Frames(3);
  EXPECT_EQ(Take(), (J{"Target:enter", "Target:stay", "Target:stay"}));
  EXPECT_EQ(rig.controls->GetPointerCurrentObject(), target->transform());
  Yaw(60);
  Frames(1);  // the exit comes in the very frame the remote turns away
  EXPECT_EQ(Take(), (J{"Target:exit"}));
  Frames(3);
  EXPECT_EQ(Take(), J{});
  EXPECT_EQ(rig.controls->GetPointerCurrentObject(), nullptr);
  Yaw(0);
  Frames(1);
  EXPECT_EQ(Take(), (J{"Target:enter"}));
}

TEST_F(PointerThroughBackEndTest, NoReticleWarnsOnceAndStillHovers) {
  rig.controls->controllerPointer = nullptr;
  Frames(3);
  EXPECT_EQ(Take(), (J{"Target:enter", "Target:stay", "Target:stay"}));
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no controllerPointer"), 1);
}

TEST_F(PointerThroughBackEndTest, WithoutAControllerNoCastIsMade) {
  world->DestroyImmediate(rig.remote);
  scene.calls.clear();
  Frames(2);
  EXPECT_TRUE(scene.calls.empty());
  EXPECT_EQ(Take(), J{});
}

}  // namespace
}  // namespace game::test
