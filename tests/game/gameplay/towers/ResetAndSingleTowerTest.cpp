// The reset confirmation (Deny closes it and fires no ball, Confirm starts
// the full reset in the same frame, missing partners warn once), the single
// tower (Back rebuilds it with the pre-hit material, the post-hit material 3 s
// after each build, velocities left as they are, missing "Cubes" or agent) and
// the transform recorder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/ExecutionOrder.h"
#include "game/core/effects/CameraEffects.h"
#include "game/gameplay/towers/BlockTowerHandler.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"
#include "game/gameplay/towers/NestedObjectHandler.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "game/gameplay/towers/ResetUI_ConfirmButton.h"
#include "game/gameplay/towers/ResetUI_Main.h"
#include "game/gameplay/towers/UndoSystem.h"
#include "tests/game/gameplay/support/RigFixture.h"

namespace game::test {
namespace {

using engine::Vector3;
using Kind = ResetUI_ConfirmButton::ConfirmDeny;

/// Stands in for the pointer cast: calls the hovered button's enter, then its
/// stay every frame, right after the back end filled its table and before the
/// launcher decides (as the cast inside the back end's step does).
class HoverProbe : public engine::Component {
 public:
  // No fields are registered here, because the tests set target directly from code.
  static void Reflect(engine::TypeBuilder<HoverProbe>&) {}
  // The probe outlives the buttons, which sit under the canvas and go with it, so OnUpdate checks
  // the handle before it touches the button.
  engine::Handle<PointerIOBJ> target;
  void OnUpdate() override {
    PointerIOBJ* t = target.get();
    if (!t) return;
    // The button's own flag chooses the call, so the probe keeps no hover state and one frame
    // sends either enter or stay. It sends no exit, not even when target moves to another button.
    if (!t->currentlyActive)
      t->OnPointerEnter();
    else
      t->OnPointerStay();
  }
};

// Builds the partners of a reset by hand: a tower handler, a head, and a canvas with one Deny and
// one Confirm button. Tests steer it through PressOn, which points the probe at a button and then
// presses Action, so the button and the launcher both meet the same press in one frame.
class ResetConfirmTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    // SetUp runs before each test but the registration lasts for the whole process, so the static
    // flag keeps the probe from being registered twice.
    static bool registered = false;
    if (!registered) {
      engine::TypeList list;
      list.Add<HoverProbe>("HoverProbe", order::kReticle);
      registered = true;
    }
    // Both components are added while the object is inactive and start together, so neither runs
    // before the other exists.
    engine::GameObject* towers = MakeInactive("Towers");
    towers->AddComponent<UndoSystem>();
    handler = towers->AddComponent<NestedTowerHandler>();
    towers->SetActive(true);
    head = engine::GameObject::Create("Head")->transform();
    // A yaw of 90 degrees turns forward from +z to +x, which lets the placement test tell the
    // head's direction from a fixed world axis.
    head->SetPositionAndRotation({1, 2, 3}, engine::Quaternion::Euler(0, 90, 0));
    canvas = engine::GameObject::Create("ResetConfirmCanvas")->AddComponent<ResetUI_Main>();
    canvas->Initialize(handler, head);
    canvasObject = canvas->gameObject();
    for (Kind k : {Kind::Deny, Kind::Confirm}) {
      // Each button is a child of the canvas and is wired while inactive, so its manager and kind
      // are already set when it first runs.
      engine::GameObject* go = MakeInactive(k == Kind::Deny ? "ResetDeny" : "ResetConfirm", canvas->transform());
      auto* b = go->AddComponent<ResetUI_ConfirmButton>();
      b->mainUIManager = canvas;
      b->ButtonType = k;
      go->SetActive(true);
      (k == Kind::Deny ? deny : confirm) = b;
    }
    probe = engine::GameObject::Create("Probe")->AddComponent<HoverProbe>();
    // These frames let the canvas take its place at the head; the first test reads its position
    // without running a frame of its own.
    Frames(2);
  }
  /// Hovers the button, then presses Action on the remote once.
  void PressOn(ResetUI_ConfirmButton* b) {
    // The hover comes first, with room for an enter and then a stay, so the button is already
    // hovered when Action goes down. Action is still held on return: the caller must call
    // Hold(false) before another press can count.
    probe->target = b;
    Frames(2);
    Hold(true);
    Frames(1);
  }
  NestedTowerHandler* handler = nullptr;
  engine::Transform* head = nullptr;
  ResetUI_Main* canvas = nullptr;
  // The canvas destroys itself on a press: tests ask through a handle once it may be gone.
  engine::Handle<engine::GameObject> canvasObject;
  // An empty handle and an object marked as destroyed both count as closed, so the answer does not
  // depend on when the object is really removed.
  bool CanvasClosed() const { return !canvasObject || canvasObject->isDestroyed(); }
  // Both buttons go with the canvas, so do not use these pointers after a press that closes it.
  ResetUI_ConfirmButton* deny = nullptr;
  ResetUI_ConfirmButton* confirm = nullptr;
  HoverProbe* probe = nullptr;
};

TEST_F(ResetConfirmTest, TheCanvasFloatsFourMetresAheadOfTheHead) {
  // The head stands at {1, 2, 3} facing +x, so four metres ahead is x = 1 + 4 = 5, with y and z
  // unchanged.
  EXPECT_LT(Vector3::Distance(canvas->transform()->position(), Vector3{5, 2, 3}), 1e-4f);
  // Without a turn, forward is +z, so the target becomes z = 0 + 4 = 4. The canvas follows only
  // when a frame runs, hence the Frames call before the check.
  head->SetPositionAndRotation({0, 1, 0}, engine::Quaternion::identity());
  Frames(1);
  EXPECT_LT(Vector3::Distance(canvas->transform()->position(), Vector3{0, 1, 4}), 1e-4f);
  EXPECT_TRUE(canvas->transform()->rotation() == head->rotation());
}

TEST_F(ResetConfirmTest, DenyClosesTheCanvasAndFiresNoBall) {
  // Two differs from the 3 that a full reset gives, so an unwanted reset would show up in the last
  // check of Lives.
  ds->Lives = 2;
  PressOn(deny);
  EXPECT_TRUE(CanvasClosed());
  // The flag is static and outlives the canvas, so closing has to leave it false.
  EXPECT_FALSE(UIShotDisabler::UI_BallShot_Override);
  EXPECT_EQ(BallCount(), 0)
      << "the press the button used fires nothing, though the button is gone by the launcher's step";
  EXPECT_EQ(ds->Balls, 25);
  EXPECT_FALSE(CameraEffects::Instance.get()->isPlaying(CamEffect::BlackFade));
  Hold(false);
  // A confirmed reset shows in Lives within 0.4 s, so a full second is long enough to catch one
  // that starts late.
  Seconds(1.0f);
  EXPECT_EQ(ds->Lives, 2) << "nothing was reset";
  // The next press, with nothing hovered, fires as usual.
  Press();
  EXPECT_EQ(BallCount(), 1);
}

TEST_F(ResetConfirmTest, ConfirmStartsTheFullResetInTheSameFrame) {
  // Both counts start away from their reset values of 3 and 25, so the checks below cannot pass
  // without a reset.
  ds->Lives = 1;
  ds->Balls = 4;
  PressOn(confirm);
  EXPECT_TRUE(CameraEffects::Instance.get()->isPlaying(CamEffect::BlackFade)) << "the fade starts in the press's frame";
  EXPECT_TRUE(CanvasClosed());
  EXPECT_EQ(BallCount(), 0);
  Hold(false);
  // The fade is checked in the press's frame, but the counts only after this wait, since the reset
  // need not have reached them earlier.
  Seconds(0.4f);
  EXPECT_EQ(ds->Lives, 3);
  EXPECT_EQ(ds->Balls, 25);
}

TEST_F(ResetConfirmTest, MissingPartnersAreSkippedWithOneWarning) {
  // Only the handler is taken away; the button still finds its canvas, so the press gets as far as
  // the canvas before it fails.
  canvas->TowerHandler = nullptr;
  ds->Lives = 1;
  PressOn(confirm);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "the canvas has no TowerHandler; no reset"), 1);
  EXPECT_TRUE(CanvasClosed()) << "the canvas still closes";
  EXPECT_EQ(BallCount(), 0);
  Hold(false);
  Seconds(0.5f);
  EXPECT_EQ(ds->Lives, 1);

  auto* lone = engine::GameObject::Create("Lone")->AddComponent<ResetUI_ConfirmButton>();
  // The comma operators make all three calls the loop's body. Releasing between rounds makes three
  // separate presses, so a count of one proves that the warning is not repeated.
  for (int i = 0; i < 3; ++i) PressOn(lone), Hold(false), Frames(1);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no mainUIManager; the press does nothing"), 1);
  EXPECT_FALSE(lone->gameObject()->isDestroyed());
}

// Builds a small tower below a "Cubes" holder and replaces the controls with a scripted back end,
// so a test decides in which frame Back is pressed. Materials are compared by pointer, never by
// their friction values.
class SingleTowerTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    // Both materials must exist before MakeState, whose callback puts them into the state.
    preHit = engine::PhysicMaterial::Create("PreHit", 0.6f, 0.6f, 0.0f);
    postHit = engine::PhysicMaterial::Create("PostHit", 0.4f, 0.4f, 0.1f);
    ds = MakeState([this](DataStorage& d) {
      d.PreHit_PhyMat = preHit;
      d.PostHit_PhyMat = postHit;
    });
    // The instance is emptied and then pointed at the scripted back end explicitly, so the tests
    // do not rely on the component registering itself.
    Controls::Instance = engine::Handle<Controls>();
    controls = engine::GameObject::Create("Scripted")->AddComponent<BackControls>();
    Controls::Instance = engine::Handle<Controls>(controls);
  }
  /// A back end whose Back is Pressed when the test says.
  class BackControls : public Controls {
   public:
    // While this is true every read gives Pressed, so each frame would count as a new press;
    // PressBack therefore keeps it set for exactly one frame.
    bool back = false;
    ButtonState GetButtonState(ZelkButton b) const override {
      return b == ZelkButton::Back && back ? ButtonState::Pressed : ButtonState::None;
    }
  };
  BlockTowerHandler* MakeTower(bool cubes = true, bool agent = true, int blocks = 3) {
    engine::GameObject* root = MakeInactive("SingleTower");
    if (cubes) {
      engine::GameObject* holder = engine::GameObject::Create("Cubes", root->transform());
      if (agent) holder->AddComponent<ForceSleepingAgent>();
      for (int k = 0; k < blocks; ++k) {
        engine::GameObject* b = engine::GameObject::Create("Cube_" + std::to_string(k), holder->transform());
        // Cube_0, Cube_1 and Cube_2 stand at x = 0, 2 and 4, the home positions that the rebuild
        // tests expect.
        b->transform()->SetLocalPosition({2.0f * k, 0, 0});
        b->AddComponent<engine::BoxCollider>()->SetMaterial(preHit);
        // Without gravity the cubes stay where they are while a test lets seconds pass.
        b->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        // The list grows with each tower and is not emptied, so index 0 belongs to the first tower
        // that has cubes.
        bodies.push_back(b->GetComponent<engine::Rigidbody>());
      }
      // Not a cube: keeps its material.
      engine::GameObject* other = engine::GameObject::Create("Plank", holder->transform());
      other->transform()->SetLocalPosition({0, 0, 3});
      other->AddComponent<engine::BoxCollider>()->SetMaterial(preHit);
      plank = other->GetComponent<engine::BoxCollider>();
    }
    // The handler is added after the children and before the root is switched on, so it finds the
    // complete tower when it starts.
    auto* t = root->AddComponent<BlockTowerHandler>();
    root->SetActive(true);
    return t;
  }
  void PressBack() {
    controls->back = true;
    Frames(1);
    controls->back = false;
  }
  // With no bodies this returns true, so it proves something only after a tower with cubes was
  // made.
  bool AllCubes(const std::shared_ptr<engine::PhysicMaterial>& m) const {
    for (auto* rb : bodies)
      if (rb->GetComponent<engine::BoxCollider>()->material() != m) return false;
    return true;
  }
  std::shared_ptr<engine::PhysicMaterial> preHit, postHit;
  DataStorage* ds = nullptr;
  BackControls* controls = nullptr;
  std::vector<engine::Rigidbody*> bodies;
  engine::BoxCollider* plank = nullptr;
};

TEST_F(SingleTowerTest, RecordsCubesFirstDepthFirst) {
  BlockTowerHandler* t = MakeTower();
  // The holder, three cubes and the plank make five; the root itself is not recorded.
  ASSERT_EQ(t->BlockTransforms.size(), 5u);
  EXPECT_EQ(t->BlockTransforms[0]->gameObject()->name(), "Cubes");
  EXPECT_EQ(t->BlockTransforms[1]->gameObject()->name(), "Cube_0");
  EXPECT_TRUE(t->forceSleepHandler);
  // Index 0 is the holder, so index 2 is Cube_1, whose home is x = 2.
  EXPECT_EQ(t->initialBlockPositions[2], (Vector3{2, 0, 0}));
}

TEST_F(SingleTowerTest, BackAtZeroAndOneSecondGivesPostHitAtThreeAndFour) {
  BlockTowerHandler* t = MakeTower();
  PressBack();  // 0 s
  EXPECT_TRUE(AllCubes(preHit));
  Seconds(1.0f);
  PressBack();  // 1 s
  EXPECT_TRUE(AllCubes(preHit));
  // 1.0 + 1.85 s plus the two press frames give about 2.87 s, just short of the first wait's end.
  Seconds(1.85f);  // 2.87 s
  EXPECT_TRUE(AllCubes(preHit));
  Seconds(0.2f);  // past 3 s: the first wait's post-hit material
  EXPECT_TRUE(AllCubes(postHit));
  // Setting the cubes back by hand means that only the second wait can turn them post-hit again.
  // It also shows that Back at 1 s neither cancelled nor replaced the first wait.
  for (auto* rb : bodies) rb->GetComponent<engine::BoxCollider>()->SetMaterial(preHit);
  Seconds(0.75f);  // 3.8 s
  EXPECT_TRUE(AllCubes(preHit));
  Seconds(0.3f);  // past 4 s: the second wait's
  EXPECT_TRUE(AllCubes(postHit));
  EXPECT_EQ(plank->material(), preHit) << "only cubes take the materials";
  (void)t;
}

TEST_F(SingleTowerTest, RebuildPutsEveryBlockBackAndLeavesVelocities) {
  BlockTowerHandler* t = MakeTower();
  bodies[1]->transform()->SetPosition({5, 5, 5});
  bodies[1]->SetVelocity({0, 3, 0});
  // The rebuild is called directly and no frame runs before the checks, so physics cannot alter
  // the position or the velocity.
  t->ResetBlockPositions();
  EXPECT_EQ(bodies[1]->transform()->position(), (Vector3{2, 0, 0}));
  EXPECT_EQ(bodies[1]->velocity(), (Vector3{0, 3, 0})) << "velocities are not changed by the rebuild";
}

TEST_F(SingleTowerTest, BackIsReadFromTheLiveBackEndEachFrame) {
  // The tower starts with no back end, so its own playerControls stays empty and cannot be the
  // source of the later press.
  Controls::Instance = engine::Handle<Controls>();
  BlockTowerHandler* t = MakeTower();
  EXPECT_FALSE(t->playerControls);
  Controls::Instance = engine::Handle<Controls>(controls);  // the rig chose its back end later
  bodies[0]->transform()->SetPosition({9, 9, 9});
  PressBack();
  EXPECT_EQ(bodies[0]->transform()->position(), (Vector3{0, 0, 0}));
}

TEST_F(SingleTowerTest, MissingCubesOrAgentWarnOnce) {
  BlockTowerHandler* none = MakeTower(false);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no child \"Cubes\"; no tower"), 1);
  // A press, a direct rebuild and a wait past the 3 s mark each get a chance to warn again; the
  // count on the class name would catch a differently worded warning too.
  PressBack();
  none->ResetBlockPositions();
  Seconds(3.5f);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "BlockTowerHandler"), 1);

  BlockTowerHandler* noAgent = MakeTower(true, false);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no ForceSleepingAgent on \"Cubes\""), 1);
  // The first tower had no cubes and added no bodies, so index 0 is this tower's Cube_0.
  bodies[0]->transform()->SetPosition({9, 9, 9});
  noAgent->ResetBlockPositions();
  EXPECT_EQ(bodies[0]->transform()->position(), (Vector3{0, 0, 0})) << "the rebuild still works";
}

TEST_F(SingleTowerTest, RecorderPutsPosesBackAndSetsMaterialsOnlyWithColliders) {
  engine::GameObject* root = MakeInactive("Recorded");
  engine::GameObject* a = engine::GameObject::Create("A", root->transform());
  a->transform()->SetLocalPosition({1, 0, 0});
  // Only A gets a collider; the root and Bare have none, so setting materials has to pass over
  // them.
  a->AddComponent<engine::SphereCollider>();
  engine::GameObject* bare = engine::GameObject::Create("Bare", a->transform());
  bare->transform()->SetLocalPosition({0, 1, 0});
  auto* rec = root->AddComponent<NestedObjectHandler>();
  root->SetActive(true);
  ASSERT_EQ(rec->blockTransforms.size(), 3u);
  a->transform()->SetPosition({7, 7, 7});
  // Bare hangs below A and is dragged along when A moves, so the restore must leave the child
  // right after its parent has moved too. Its home is {1, 0, 0} + {0, 1, 0} = {1, 1, 0}.
  bare->transform()->SetPosition({8, 8, 8});
  rec->ResetTransforms(postHit);
  EXPECT_EQ(a->transform()->position(), (Vector3{1, 0, 0}));
  EXPECT_EQ(bare->transform()->position(), (Vector3{1, 1, 0}));
  EXPECT_EQ(a->GetComponent<engine::SphereCollider>()->material(), postHit);
  rec->SetPhyMat_Blocks(preHit);
  EXPECT_EQ(a->GetComponent<engine::SphereCollider>()->material(), preHit);
}

}  // namespace
}  // namespace game::test
