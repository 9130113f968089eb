// The tower handler over small fixtures: the baseline, streaming after a
// teleport announcement, the level reset (exact poses, zero velocity, pre-hit
// material, unmoved blocks untouched, counters), settling, the full reset,
// level selection and the mass hand-over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/hud/timer.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "game/gameplay/towers/UndoSystem.h"
#include "game/gameplay/towers/WakeOnCollisionExit.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Builds small towers of levels, sections and blocks under one root and checks what the tower
// handler does with them. The root stays inactive while a test adds levels and figures; creating
// the handler activates it, and the baseline is taken from what exists then. Resets are compared
// with that baseline, which the undo store on the same root holds, and with the counters in the
// game state. Streaming, settling and the delayed reset run over time, so those tests step frames
// around the moment they expect a change.
class NestedTowerHandlerTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    BuildRig();
    // The rig's body stands at the origin: keep it clear of the fixtures' blocks.
    pc->transform()->SetPosition({50, 0, 50});
    // Two separate objects, compared by identity, so a test can tell which of them a collider
    // carries. The game state gets the same two.
    preHit = std::make_shared<engine::PhysicMaterial>();
    postHit = std::make_shared<engine::PhysicMaterial>();
    ds = MakeState([this](DataStorage& d) {
      d.PreHit_PhyMat = preHit;
      d.PostHit_PhyMat = postHit;
      // The two maxima are the values the remaining counters must return to on a reset.
      d.BadGuysMaxValue = 7;
      d.GoodGuysMaxValue = 2;
    });
    root = MakeInactive("Towers");
    // Added before any handler, which takes its baseline into this store.
    root->AddComponent<UndoSystem>();
  }
  // Returns null for a block without a body. Bodies get no gravity, so a block stays where a test
  // puts it and only the handler changes its motion.
  engine::Rigidbody* Block(engine::Transform* parent, const std::string& name, Vector3 local, bool body = true) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetTag("PhysicsObject");
    go->transform()->SetLocalPosition(local);
    go->transform()->SetLocalScale({0.45f, 0.45f, 0.45f});  // apart: no contacts unless a test makes them
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetMaterial(preHit);
    if (!body) return nullptr;
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    return rb;
  }
  /// A level parent under the root with one section per x, two blocks each.
  engine::Transform* Level(const std::string& name, std::vector<float> xs) {
    engine::Transform* p = engine::GameObject::Create(name, root->transform())->transform();
    for (float x : xs) {
      // The name takes the whole part of x, so sections of one level need different whole numbers
      // to be told apart.
      engine::GameObject* s = engine::GameObject::Create(name + "_S" + std::to_string(static_cast<int>(x)), p);
      s->transform()->SetPosition({x, 0, 0});
      s->AddComponent<ForceSleepingAgent>();
      Block(s->transform(), "Cube_" + s->name() + "_0", {0, 0.25f, 0});
      Block(s->transform(), "Cube_" + s->name() + "_1", {0, 0.75f, 0});
    }
    return p;
  }
  // Call this last: it activates the root, and blocks or figures added afterwards are not in the
  // baseline. The order of the parents gives the level ids.
  NestedTowerHandler* Handler(std::vector<engine::Transform*> parents) {
    auto* h = root->AddComponent<NestedTowerHandler>();
    for (auto* p : parents) h->LevelParents.emplace_back(p);
    root->SetActive(true);
    return h;
  }
  // Built inactive like the towers, so the point has its collider, renderer and glow when it is
  // activated.
  TeleportPoint* Point(const std::string& name, Vector3 pos) {
    engine::GameObject* go = MakeInactive(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(engine::LayerMask::NameToLayer("PointerInteractOBJ"));
    go->AddComponent<engine::CapsuleCollider>()->SetIsTrigger(true);
    go->AddComponent<engine::render::MeshRenderer>();
    engine::GameObject::Create("Glow", go->transform())->AddComponent<engine::render::ParticleSystem>();
    auto* p = go->AddComponent<TeleportPoint>();
    go->SetActive(true);
    return p;
  }
  static std::vector<engine::Rigidbody*> Bodies(engine::Transform* parent) {
    return parent->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true);
  }
  // The state the handler works on. Tests change its counters to see a reset restore them.
  DataStorage* ds = nullptr;
  engine::GameObject* root = nullptr;
  std::shared_ptr<engine::PhysicMaterial> preHit, postHit;
};

TEST_F(NestedTowerHandlerTest, CreationTakesTheBaselineSectionsAndGivesEveryBlockItsHelpers) {
  engine::Transform* a = Level("A", {0, 10});
  engine::Transform* b = Level("B", {20});
  // A block with no body is still a block of the baseline.
  Block(a->GetChild(0), "Cube_bare", {0, 1.25f, 0}, false);
  NestedTowerHandler* h = Handler({a, b});
  UndoSystem* store = root->GetComponent<UndoSystem>();
  const MapSnapshot& m = store->initialMap;
  // Level A has two sections of two blocks plus the one without a body, level B has two more: 4 +
  // 1 + 2 = 7.
  ASSERT_EQ(m.BlockTransforms.size(), 7u);
  EXPECT_EQ(m.BlockTransforms[0].get()->gameObject()->name(), "Cube_A_S0_0");
  // The order follows the hierarchy, section by section, so the bare block comes before the blocks
  // of A's second section although it was created later.
  EXPECT_EQ(m.BlockTransforms[2].get()->gameObject()->name(), "Cube_bare");
  EXPECT_EQ(m.BlockPositions[1], (Vector3{0, 0.75f, 0}));
  EXPECT_EQ(m.sectionAgents.size(), 3u);
  ASSERT_EQ(h->Structures.size(), 3u);
  // Sections are listed in the order of the level parents, so B's only section comes after A's
  // two.
  EXPECT_EQ(h->Structures[2].get(), b->GetChild(0));
  for (auto& t : m.BlockTransforms) {
    // The helper goes on every block, with or without a body; the collision mode only applies
    // where there is one.
    EXPECT_NE(t.get()->gameObject()->GetComponent<WakeOnCollisionExit>(), nullptr);
    if (auto* rb = t.get()->gameObject()->GetComponent<engine::Rigidbody>()) {
      EXPECT_EQ(rb->collisionDetectionMode(), engine::CollisionDetectionMode::Continuous);
    }
  }
  // Until a level is chosen the whole root counts as the parent of the blocks.
  EXPECT_EQ(h->BlockParent.get(), root->transform());
  EXPECT_EQ(h->Player.get(), pc->gameObject());
}

TEST_F(NestedTowerHandlerTest, SectionsNearerThanTheRadiusAreOnAndTheRestOffPointThreeFiveSecondsAfterTheAnnouncement) {
  struct Case {
    const char* name;
    Vector3 point;
    // Added to the point's x at the point's own z, so each number is the distance from the point.
    // The radius itself is outside: 27.99 is on, 28.0 is off.
    std::vector<float> sectionX;  // sections on the x axis
    std::vector<bool> on;
  };
  // From (0,0,-12): a point at the origin is 12 m away (28 m radius); at
  // (0,0,4) exactly 16 m (33 m radius).
  const Case cases[] = {
      {"near point, inside and exactly at 28", {0, 0, 0}, {27.99f, 28.0f, -5}, {true, false, true}},
      {"point exactly 16 m out uses 33", {0, 0, 4}, {32.99f, 33.0f}, {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own root and handler in place of the ones from SetUp, because the sections
    // differ.
    root = MakeInactive(std::string("Towers_") + c.name);
    root->AddComponent<UndoSystem>();
    engine::Transform* lvl = engine::GameObject::Create("L", root->transform())->transform();
    for (float x : c.sectionX) {
      engine::GameObject* s = engine::GameObject::Create("S", lvl);
      s->transform()->SetPosition({x + c.point.x, 0, c.point.z});
      s->AddComponent<ForceSleepingAgent>();
    }
    NestedTowerHandler* h = Handler({lvl});
    // The sections start in the opposite state, so each one must be switched.
    for (size_t i = 0; i < c.on.size(); ++i) lvl->GetChild(static_cast<int>(i))->gameObject()->SetActive(!c.on[i]);
    TeleportPoint* p = Point("P", c.point);
    // The announcement is raised directly, without a press, so only the handler's reaction is
    // tested.
    TeleportPoint::OnTeleported->Raise(p);
    // Just short of the 0.35 s delay, so every section must still be in its opposite state; the
    // next 0.03 s pass it.
    Seconds(0.33f);
    for (size_t i = 0; i < c.on.size(); ++i)
      EXPECT_EQ(lvl->GetChild(static_cast<int>(i))->gameObject()->activeSelf(), !c.on[i]);
    Seconds(0.03f);
    for (size_t i = 0; i < c.on.size(); ++i)
      EXPECT_EQ(lvl->GetChild(static_cast<int>(i))->gameObject()->activeSelf(), c.on[i]) << i;
    // A section switched on got its bodies collected then.
    for (size_t i = 0; i < c.on.size(); ++i)
      if (c.on[i]) {
        EXPECT_TRUE(lvl->GetChild(static_cast<int>(i))->gameObject()->GetComponent<ForceSleepingAgent>()->collected());
      }
    // Removed before the next case, so that the old handler does not react to the next
    // announcement.
    engine::World::Current().DestroyImmediate(root);
    engine::World::Current().DestroyImmediate(p->gameObject());
    (void)h;
  }
}

TEST_F(NestedTowerHandlerTest, StreamingSkipsDestroyedSectionsAndPoints) {
  engine::Transform* a = Level("A", {0, 100});
  NestedTowerHandler* h = Handler({a});
  TeleportPoint* p = Point("P", {0, 0, 0});
  TeleportPoint::OnTeleported->Raise(p);
  // Destroyed during the wait, after the announcement, so the handler still holds a section that
  // is gone when it switches.
  engine::World::Current().DestroyImmediate(a->GetChild(0)->gameObject());
  Seconds(0.4f);
  EXPECT_FALSE(a->GetChild(0)->gameObject()->activeSelf());  // the far one, now first
  // The point goes during the wait: nothing is switched.
  a->GetChild(0)->gameObject()->SetActive(true);
  TeleportPoint::OnTeleported->Raise(p);
  engine::World::Current().DestroyImmediate(p->gameObject());
  Seconds(0.4f);
  EXPECT_TRUE(a->GetChild(0)->gameObject()->activeSelf());
  (void)h;
}

TEST_F(NestedTowerHandlerTest, TheResetRestoresEveryMovedBlockExactlyAndLeavesUnmovedOnesAlone) {
  engine::Transform* a = Level("A", {0});
  Block(a->GetChild(0), "Cube_bare", {0, 1.25f, 0}, false);
  NestedTowerHandler* h = Handler({a});
  const MapSnapshot& m = root->GetComponent<UndoSystem>()->initialMap;
  auto obj = [&](size_t i) { return m.BlockTransforms[i].get()->gameObject(); };
  // 0: knocked away, spinning, post-hit. 1: back on its exact position but
  // turned and moving: not touched. 2: no body, moved.
  obj(0)->transform()->SetPositionAndRotation({3, 0.1f, 2}, Quaternion::Euler({0, 40, 90}));
  auto* rb0 = obj(0)->GetComponent<engine::Rigidbody>();
  rb0->WakeUp();
  rb0->SetVelocity({1, 2, 3});
  rb0->SetAngularVelocity({4, 5, 6});
  obj(0)->GetComponent<engine::BoxCollider>()->SetMaterial(postHit);
  const Quaternion turned = Quaternion::Euler({0, 30, 0});
  obj(1)->transform()->SetRotation(turned);
  // Read back because the transform may store a slightly different rotation from the one it was
  // given, and the check below is exact.
  const Quaternion turnedAsStored = obj(1)->transform()->rotation();
  auto* rb1 = obj(1)->GetComponent<engine::Rigidbody>();
  rb1->WakeUp();
  rb1->SetAngularVelocity({0, 1, 0});
  obj(1)->GetComponent<engine::BoxCollider>()->SetMaterial(postHit);
  obj(2)->transform()->SetPosition({5, 5, 5});
  // Every counter is moved off its starting value, so that each one restored below shows.
  ds->Balls = 0;
  ds->Lives = 0;
  ds->Coins = 3;
  ds->Undos = 1;
  ds->BadGuysRemaining = 1;
  ds->AmbushZombieBonus = 4;

  // With false this call does nothing: neither the blocks nor the counters change. The false
  // passed to ResetBlocksUI below does not hold its reset back.
  h->ResetBlockPositions(false);
  EXPECT_EQ(obj(0)->transform()->position(), (Vector3{3, 0.1f, 2}));
  EXPECT_EQ(ds->Balls, 0);

  h->ResetBlocksUI(false);
  EXPECT_EQ(obj(0)->transform()->position(), m.BlockPositions[0]);
  EXPECT_EQ(obj(0)->transform()->rotation(), m.BlockRotations[0]);
  EXPECT_EQ(rb0->velocity(), Vector3::zero());
  EXPECT_EQ(rb0->angularVelocity(), Vector3::zero());
  EXPECT_EQ(obj(0)->GetComponent<engine::BoxCollider>()->material(), preHit);
  // A block counts as moved by its position alone. This one is in place, so it keeps its turned
  // rotation and its post-hit material.
  EXPECT_EQ(obj(1)->transform()->rotation(), turnedAsStored);
  // The settle pass scales the spin by 0.25, from 1 to 0.25. A restored block is set to zero
  // instead.
  EXPECT_EQ(rb1->angularVelocity(), (Vector3{0, 0.25f, 0}));  // only the first settle pass touched it
  EXPECT_EQ(obj(1)->GetComponent<engine::BoxCollider>()->material(), postHit);
  EXPECT_EQ(obj(2)->transform()->position(), m.BlockPositions[2]);
  EXPECT_EQ(ds->Balls, 25);
  EXPECT_EQ(ds->Lives, 3);
  EXPECT_EQ(ds->Coins, 500);
  EXPECT_EQ(ds->Undos, 10);
  // 7 and 2 are the maxima from SetUp.
  EXPECT_EQ(ds->BadGuysRemaining, 7);
  EXPECT_EQ(ds->GoodGuysRemaining, 2);
  EXPECT_EQ(ds->AmbushZombieBonus, 0);
  // The pose survives the physics steps that follow.
  Frames(3);
  EXPECT_EQ(obj(0)->transform()->position(), m.BlockPositions[0]);
}

TEST_F(NestedTowerHandlerTest, TheResetUnpausesClocksRestoresFigureFlagsAndSkipsDestroyedBlocks) {
  engine::Transform* a = Level("A", {0});
  engine::GameObject* fig = MakeInactive("Zombie_x", a->GetChild(0));
  auto* cb = fig->AddComponent<CharacterBehavior>();
  fig->SetActive(true);
  // The clock stands outside the towers' root and must be unpaused all the same.
  auto* clock = engine::GameObject::Create("Clock")->AddComponent<timer>();
  NestedTowerHandler* h = Handler({a});
  const MapSnapshot& m = root->GetComponent<UndoSystem>()->initialMap;
  ASSERT_EQ(m.characters.size(), 1u);
  cb->m_knockedDown = true;
  clock->IsPaused = true;
  // The baseline keeps an entry for the destroyed block. The reset has to step over it and still
  // restore the next one.
  engine::World::Current().DestroyImmediate(m.BlockTransforms[0].get()->gameObject());
  m.BlockTransforms[1].get()->SetPosition({9, 9, 9});
  h->ResetBlocksUI(false);
  EXPECT_FALSE(cb->m_knockedDown);
  EXPECT_FALSE(clock->IsPaused);
  EXPECT_EQ(m.BlockTransforms[1].get()->position(), m.BlockPositions[1]);
}

// A figure on a tower is restored whole: its parts are no blocks of the
// baseline, so a fallen figure comes back with its body and pedestal on it.
TEST_F(NestedTowerHandlerTest, AFigureIsRestoredWholeWithItsPartsOnIt) {
  engine::Transform* a = Level("A", {0});
  engine::GameObject* fig = MakeInactive("Zombie_x", a->GetChild(0));
  fig->transform()->SetLocalPosition({0, 1.0f, 0});
  auto* body = fig->AddComponent<engine::Rigidbody>();
  body->SetUseGravity(false);
  fig->AddComponent<engine::BoxCollider>()->SetSize({0.24f, 0.6f, 0.24f});
  engine::Transform* mesh = engine::GameObject::Create("Body", fig->transform())->transform();
  mesh->SetLocalPosition({0, 0.3f, 0});
  engine::Transform* pedestal = engine::GameObject::Create("Pedestal", fig->transform())->transform();
  auto* cb = fig->AddComponent<CharacterBehavior>();
  fig->SetActive(true);
  NestedTowerHandler* h = Handler({a});
  const MapSnapshot& m = root->GetComponent<UndoSystem>()->initialMap;
  // The figure is created after the two cubes of its section, so it has index 2.
  ASSERT_EQ(m.BlockTransforms.size(), 3u) << "two blocks and the figure, none of its parts";
  EXPECT_EQ(m.BlockTransforms[2].get(), fig->transform());
  const Vector3 standing = fig->transform()->position();
  // World positions of the parts while the figure stands, for comparison after the fall.
  const Vector3 meshAt = mesh->position(), pedestalAt = pedestal->position();

  // Knocked off: the figure lies on its side 3 m away, still moving.
  fig->transform()->SetPositionAndRotation({3, 0.12f, 1}, Quaternion::Euler({0, 0, 90}));
  body->WakeUp();
  body->SetVelocity({1, 0, 0});
  body->SetAngularVelocity({0, 0, 2});
  cb->m_knockedDown = true;
  h->ResetBlocksUI(false);

  EXPECT_EQ(fig->transform()->position(), standing);
  EXPECT_EQ(fig->transform()->rotation(), m.BlockRotations[2]);
  EXPECT_EQ(body->velocity(), Vector3::zero());
  EXPECT_EQ(body->angularVelocity(), Vector3::zero());
  EXPECT_FALSE(cb->m_knockedDown);
  // The reset moves only the figure. Its parts keep their local pose and so return to their old
  // world positions with it.
  EXPECT_EQ(mesh->localPosition(), (Vector3{0, 0.3f, 0}));
  EXPECT_EQ(mesh->position(), meshAt);
  EXPECT_EQ(pedestal->position(), pedestalAt);
}

// A hard hit switches a figure's pedestal on for good; the reset puts it back
// as the scene built it (off here, on for the second figure) and drops a
// pending hit and timer, so no reset leaves a figure steadier than the level
// built it or switches a pedestal on later.
TEST_F(NestedTowerHandlerTest, TheResetPutsEveryPedestalBackAsBuilt) {
  engine::Transform* a = Level("A", {0});
  struct Row {
    const char* name;
    bool authoredOn;
  };
  const Row rows[] = {{"Zombie_off", false}, {"Zombie_on", true}};
  std::vector<CharacterBehavior*> figures;
  std::vector<engine::BoxCollider*> pedestals;
  for (const Row& r : rows) {
    engine::GameObject* fig = MakeInactive(r.name, a->GetChild(0));
    fig->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* box = engine::GameObject::Create("Pedestal", fig->transform())->AddComponent<engine::BoxCollider>();
    // Set before the figure is activated and before the handler exists, so this is the state that
    // counts as built.
    box->SetEnabled(r.authoredOn);
    auto* cb = fig->AddComponent<CharacterBehavior>();
    cb->m_Pedestal = box;
    fig->SetActive(true);
    figures.push_back(cb);
    pedestals.push_back(box);
  }
  NestedTowerHandler* h = Handler({a});
  for (size_t i = 0; i < figures.size(); ++i) {
    // Each pedestal is put into the opposite of its built state, so the reset has to switch one
    // off and the other on.
    pedestals[i]->SetEnabled(!rows[i].authoredOn);  // as a hard hit (or anything else) left it
    figures[i]->m_pedestalRemovalTimer = 0.1f;      // and a hit whose timer has not run out
    figures[i]->m_HitEvent = true;
  }
  h->ResetBlocksUI(false);
  for (size_t i = 0; i < figures.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(pedestals[i]->enabled(), rows[i].authoredOn);
    EXPECT_FLOAT_EQ(figures[i]->m_pedestalRemovalTimer, 0.0f);
    EXPECT_FALSE(figures[i]->m_HitEvent);
  }
  // Longer than the 0.1 s timer set above, which would have run out by now if the reset had left
  // it running.
  Seconds(0.5f);  // nothing pending switches a pedestal on after the reset
  for (size_t i = 0; i < figures.size(); ++i) EXPECT_EQ(pedestals[i]->enabled(), rows[i].authoredOn) << rows[i].name;
}

TEST_F(NestedTowerHandlerTest, SettlingDampsTenTimesPointOneSecondApartAndTwoResetsDampTwice) {
  engine::Transform* a = Level("A", {0});
  NestedTowerHandler* h = Handler({a});
  engine::Rigidbody* rb = Bodies(a)[0];
  const Vector3 home = rb->transform()->position();
  rb->WakeUp();
  // On its baseline position the block is not restored, only damped.
  auto speedAfter = [&](int resets, float seconds) {
    // A block off its baseline position would be restored with zero velocity, and the damping
    // could not be measured.
    rb->transform()->SetPosition(home);
    rb->SetVelocity({0, 0, 1});
    for (int i = 0; i < resets; ++i) h->ResetBlockPositions(true);
    const float first = rb->velocity().z;
    Seconds(seconds);
    return first;
  };
  // One pass keeps a quarter of the speed. Two resets in a row each make a pass at once: 1 * 0.25
  // * 0.25 = 0.0625.
  EXPECT_FLOAT_EQ(speedAfter(1, 0), 0.25f);
  // The nine later passes take 0.9 s; waiting 1.1 s keeps them out of the next measurement.
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(speedAfter(2, 0), 0.0625f);
  Seconds(1.1f);
  // Ten passes in all: a velocity set after the last one is left alone.
  rb->transform()->SetPosition(home);
  rb->SetVelocity({0, 0, 1});
  int passes = 0;
  h->ResetBlockPositions(true);
  // Two seconds of frames. The speed is set to 1 before each one, so a frame with a pass ends at
  // 0.25 and is counted, while the others stay near 1.
  for (int f = 0; f < 72 * 2; ++f) {
    rb->SetVelocity({0, 0, 1});
    Frames(1);
    if (rb->velocity().z < 0.3f) ++passes;
  }
  EXPECT_EQ(passes, 9);  // the first pass ran inside the reset call
}

TEST_F(NestedTowerHandlerTest, TheFullResetPlacesThePlayerBlocksTurningRaisesTheClockResetAndHidesTheRings) {
  engine::Transform* a = Level("A", {0});
  // The rig carries both rings, switched off; show them so the reset has something to hide.
  engine::GameObject* lose = pc->transform()->Find("GameOverRing_Reduced")->gameObject();
  engine::GameObject* win = pc->transform()->Find("YouWinRing_Reduced")->gameObject();
  lose->SetActive(true);
  win->SetActive(true);
  TeleportPoint* start = Point("TeleportStart", {2, 1.27f, 3});
  NestedTowerHandler* h = Handler({a});
  Frames(1);
  // Moved away after the first frame, so that the return to the start shows.
  pc->transform()->SetPosition({9, 1.27f, 9});
  int raised = 0;
  auto token = NestedTowerHandler::OnTimerReset->Subscribe([&] { ++raised; });
  // A value the reset has to change, used to see when it happens.
  ds->Balls = 1;
  h->DelayReset();
  // Nothing may have happened after 0.25 s; by 0.35 s the reset must be complete.
  Seconds(0.25f);
  EXPECT_EQ(ds->Balls, 1);
  Seconds(0.1f);
  EXPECT_EQ(ds->Balls, 25);
  EXPECT_EQ(pc->transform()->position(), start->transform()->position());
  // The reset records the start point as the last teleport, unlike the placement when a level
  // begins.
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), start);
  EXPECT_FALSE(TeleportPoint::PostReset_CanRotate);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_FALSE(win->activeSelf());
  // Turning is blocked by the reset and must be free again 1.95 s after the call.
  Seconds(1.6f);
  EXPECT_TRUE(TeleportPoint::PostReset_CanRotate);
  // The listener refers to a local counter, and the event is static and outlives this test, so it
  // must not stay subscribed.
  NestedTowerHandler::OnTimerReset->Unsubscribe(token);
}

TEST_F(NestedTowerHandlerTest, ChangeLevelActivatesTheLevelAndTheOneBeforeAndRefusesAnIdOutOfRange) {
  engine::Transform* l0 = Level("L0", {0});
  engine::Transform* l1 = Level("L1", {1});
  engine::Transform* l2 = Level("L2", {2});
  NestedTowerHandler* h = Handler({l0, l1, l2});
  auto active = [&] {
    return std::vector<bool>{l0->gameObject()->activeSelf(), l1->gameObject()->activeSelf(),
                             l2->gameObject()->activeSelf()};
  };
  // Level 2 needs level 1 beside it, and anything earlier goes off.
  h->ChangeLevel(2);
  EXPECT_EQ(active(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(h->CurrentLevel, 2);
  EXPECT_EQ(h->BlockParent.get(), l2);
  // The nearest ids outside the valid range of 0 to 2, one on each side.
  for (int bad : {-1, 3}) {
    SCOPED_TRACE(bad);
    h->ChangeLevel(bad);
    EXPECT_EQ(h->CurrentLevel, 2);  // checked before it is stored
    EXPECT_EQ(h->BlockParent.get(), l2);
    EXPECT_EQ(active(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(log->Count(engine::LogLevel::Error,
                         "Error attempting to switch level. " + std::to_string(bad) + " is out of range!"),
              1);
  }
  TeleportPoint* start = Point("TeleportStart", {2, 1.27f, 3});
  // The restart value is not refused as out of range. It selects level 0, which has no level
  // before it, and also puts the player on the start point.
  h->ChangeLevel(NestedTowerHandler::kRestartLevel);
  EXPECT_EQ(h->CurrentLevel, 0);
  EXPECT_EQ(active(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(pc->transform()->position(), start->transform()->position());
}

TEST_F(NestedTowerHandlerTest, AChangedMassReachesEverySectionInTheNextFrameOnly) {
  engine::Transform* a = Level("A", {0, 10});
  Handler({a});
  ds->Block_Mass = 0.2f;
  Frames(1);
  // Changing the number alone has no effect; the handler waits for the flag.
  for (auto* rb : Bodies(a)) EXPECT_NE(rb->mass(), 0.2f);
  ds->massUpdated = true;
  Frames(1);
  // The handler clears the flag once it has applied the mass, so one change is passed on once.
  EXPECT_FALSE(ds->massUpdated);
  for (auto* rb : Bodies(a)) EXPECT_FLOAT_EQ(rb->mass(), 0.2f);
}

TEST_F(NestedTowerHandlerTest, ReportedSectionsGoIntoTheNewestSnapshotOnceEach) {
  engine::Transform* a = Level("A", {0, 10});
  NestedTowerHandler* h = Handler({a});
  auto* s0 = a->GetChild(0)->gameObject()->GetComponent<ForceSleepingAgent>();
  auto* s1 = a->GetChild(1)->gameObject()->GetComponent<ForceSleepingAgent>();
  UndoSystem* store = root->GetComponent<UndoSystem>();
  // With no snapshot to add it to, the report is dropped and no snapshot is created for it.
  Ball::ForceAgentCollided(s0);
  EXPECT_TRUE(store->undoList.empty());
  h->RegisterSnapshot();
  h->RegisterSnapshot();
  // Section s0 is reported twice in one list but must be stored once, in the order of the first
  // report. The older snapshot stays empty.
  Ball::OnAgentCollided->Raise({s0, s1, s0});
  ASSERT_EQ(store->undoList.size(), 2u);
  EXPECT_TRUE(store->undoList[0].sectionAgents.empty());
  ASSERT_EQ(store->undoList[1].sectionAgents.size(), 2u);
  EXPECT_EQ(store->undoList[1].sectionAgents[1].get(), s1);
  // A level reset also empties the undo list, as its snapshots belong to the state before the
  // reset.
  h->ResetBlockPositions(true);
  EXPECT_TRUE(store->undoList.empty());
}

}  // namespace
}  // namespace game::test
