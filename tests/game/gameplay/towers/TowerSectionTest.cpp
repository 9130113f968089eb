// Tower sections: body collection, mass, the moving-block report, the trigger
// wake-up, the impact sound, the collider bridge and the block's spin cap and
// wake on contact end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/towers/ColliderBridge.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"
#include "game/gameplay/towers/WakeOnCollisionExit.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

// Builds sections of sleeping blocks and records each agent reported through the static
// Ball::OnAgentCollided event. Many tests call the agent's handlers directly instead of waiting
// for physics, so speeds and contacts are exactly those the test wrote.
class TowerSectionTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    ds = MakeState();
    token = Ball::OnAgentCollided->Subscribe([this](const std::vector<SectionAgent*>& a) {
      // Each report adds an entry, even for the same section, so the size of reports counts
      // reports and not distinct sections. An agent of another type would be stored as null.
      for (auto* x : a) reports.push_back(dynamic_cast<ForceSleepingAgent*>(x));
    });
  }
  void TearDown() override {
    // The event is static and the callback holds this, so it must be removed before the fixture
    // goes; otherwise a later report would call into a dead object.
    Ball::OnAgentCollided->Unsubscribe(token);
    GameplayFixture::TearDown();
  }
  /// A block below parent: a gravity-free body asleep, so nothing moves unless a test says so.
  engine::Rigidbody* Block(engine::Transform* parent, const std::string& name, Vector3 local) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    // The trigger test uses this same tag for a section's own blocks.
    go->SetTag("PhysicsObject");
    go->transform()->SetLocalPosition(local);
    go->AddComponent<engine::BoxCollider>();
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    return rb;
  }
  /// A section at x with n blocks, made inactive then switched on when active is true.
  ForceSleepingAgent* Section(const std::string& name, float x, int n, bool active = true) {
    // The blocks are added while the section is inactive, because it collects its bodies when it
    // first runs active. With active false it is returned uncollected.
    engine::GameObject* go = MakeInactive(name);
    go->transform()->SetPosition({x, 0, 0});
    auto* agent = go->AddComponent<ForceSleepingAgent>();
    // The heights are 0.25, 0.75, 1.25 and so on: a column with half a metre from centre to
    // centre.
    for (int i = 0; i < n; ++i) Block(go->transform(), "Cube_" + name + std::to_string(i), {0, 0.25f + 0.5f * i, 0});
    if (active) go->SetActive(true);
    return agent;
  }
  // Copies the collected bodies out in their order as plain pointers. Such a pointer does not
  // notice a destroyed block, so fetch the list again after destroying one.
  static std::vector<engine::Rigidbody*> Bodies(ForceSleepingAgent* a) {
    std::vector<engine::Rigidbody*> out;
    for (auto& h : a->m_rigidbodyChildren) out.push_back(h.get());
    return out;
  }
  DataStorage* ds = nullptr;
  engine::EventToken token = 0;
  std::vector<ForceSleepingAgent*> reports;
};

TEST_F(TowerSectionTest, TheBodiesAreCollectedOnceWhenTheSectionFirstRunsActiveAndKeptAfterwards) {
  ForceSleepingAgent* a = Section("S", 0, 3);
  ASSERT_EQ(Bodies(a).size(), 3u);
  // A block added later is not the section's: neither collected nor given the mass.
  engine::Rigidbody* late = Block(a->transform(), "Cube_late", {0, 3, 0});
  // The section is active here and has already collected, so this call could pick up the late
  // block if it gathered again.
  a->ForceSleep();
  EXPECT_EQ(Bodies(a).size(), 3u);
  a->ChangeBlockMass(0.5f);
  for (auto* rb : Bodies(a)) EXPECT_FLOAT_EQ(rb->mass(), 0.5f);
  // The late block keeps the mass it was created with, although it is a child of the section.
  EXPECT_NE(late->mass(), 0.5f);
}

TEST_F(TowerSectionTest, ForceSleepOnAnInactiveSectionChangesNothing) {
  ForceSleepingAgent* a = Section("S", 0, 2);
  a->gameObject()->SetActive(false);
  // The third block is added while the section is off, so a count that stays at two shows that the
  // call did not collect again.
  Block(a->transform(), "Cube_late", {0, 3, 0});
  a->ForceSleep();
  EXPECT_EQ(Bodies(a).size(), 2u);
}

TEST_F(TowerSectionTest, ASectionFirstSwitchedOnLaterCollectsWhatItHoldsThen) {
  ForceSleepingAgent* a = Section("S", 0, 2, false);
  // Nothing is gathered while the section has never been active, so the extra block still gets in:
  // 2 + 1 = 3.
  EXPECT_FALSE(a->collected());
  Block(a->transform(), "Cube_extra", {0, 3, 0});
  a->gameObject()->SetActive(true);
  EXPECT_EQ(Bodies(a).size(), 3u);
}

TEST_F(TowerSectionTest, DestroyedBlocksAreSkippedByTheMassAndTheMovementCheck) {
  ForceSleepingAgent* a = Section("S", 0, 2);
  // The survivor is fetched before its neighbour is destroyed. The section's list then still has
  // the dead block's entry in front, which both the mass loop and the movement check must get past
  // to reach this one.
  engine::Rigidbody* keep = Bodies(a)[1];
  engine::World::Current().DestroyImmediate(Bodies(a)[0]->gameObject());
  keep->WakeUp();
  keep->SetVelocity({0, 0, 1});
  a->ChangeBlockMass(0.3f);
  EXPECT_FLOAT_EQ(keep->mass(), 0.3f);
  // Zero makes the check due in the next frame instead of after the rest of the interval.
  a->updateInterval = 0;
  Frames(1);
  EXPECT_EQ(reports.size(), 1u);
}

// One row of the movement table: a speed for each of the section's three blocks, and the number of
// reports that a single check must send.
struct MoveCase {
  const char* name;
  std::vector<float> speeds;
  size_t reports;
};

TEST_F(TowerSectionTest, EachBodyFasterThanHalfAMetrePerSecondReportsTheSectionOnce) {
  const MoveCase cases[] = {
      {"all still", {0, 0, 0}, 0},
      {"exactly 0.5 does not count", {0.5f, 0, 0}, 0},
      {"one just above", {0.501f, 0, 0}, 1},
      {"two moving report twice", {0.6f, 0, 2.0f}, 2},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    ForceSleepingAgent* a = Section(std::string("S_") + c.name, 0, 3);
    // Disabled, the agent does not update on its own, so the single OnUpdate below is the only
    // check that is counted.
    a->SetEnabled(false);  // measured by hand below
    auto bodies = Bodies(a);
    for (size_t i = 0; i < bodies.size(); ++i) {
      bodies[i]->WakeUp();
      // No physics step runs between here and the check, so 0.5 is still exactly 0.5 and the
      // strict limit can be tested on both sides.
      bodies[i]->SetVelocity({c.speeds[i], 0, 0});
    }
    a->updateInterval = 0;
    a->OnUpdate();
    // The count follows the moving bodies: speeds of 0.6, 0 and 2.0 give two reports, both naming
    // this section.
    EXPECT_EQ(reports.size(), c.reports);
    for (auto* r : reports) EXPECT_EQ(r, a);
    // Every case builds its section at x = 0, so the old one is removed before the next takes its
    // place.
    engine::World::Current().DestroyImmediate(a->gameObject());
  }
}

TEST_F(TowerSectionTest, TheCheckRunsInTheFirstFrameThenEveryFifthFrame) {
  ForceSleepingAgent* a = Section("S", 0, 1);
  std::vector<int> checked;
  // Eleven frames, 0 to 10, are just enough to see three checks and so two full gaps of five.
  for (int f = 0; f < 11; ++f) {
    // Keep the block moving each frame: physics would otherwise slow it.
    Bodies(a)[0]->WakeUp();
    Bodies(a)[0]->SetVelocity({0, 0, 1});
    size_t before = reports.size();
    Frames(1);
    // A frame counts as checked when the number of reports grew during it; this works because the
    // only block is kept above the speed limit.
    if (reports.size() > before) checked.push_back(f);
  }
  EXPECT_EQ(checked, (std::vector<int>{0, 5, 10}));
}

TEST_F(TowerSectionTest, TheTriggerWakesTheSectionForABallOrItsOwnBlockOnly) {
  struct Case {
    const char* name;
    const char* tag;
    int depth;  // 1: child of the section, 2: grandchild, 0: of another section, -1: a root object
    bool wakes;
  };
  const Case cases[] = {
      {"a ball", "Ball", -1, true},
      {"own block, child", "PhysicsObject", 1, true},
      {"own block, grandchild", "PhysicsObject", 2, true},
      {"own block, great-grandchild", "PhysicsObject", 3, false},
      {"another section's block", "PhysicsObject", 0, false},
      {"an untagged child", "Untagged", 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForceSleepingAgent* a = Section("A", 0, 2);
    // The second section stands ten metres away, so the two differ only in whose child the visitor
    // is.
    ForceSleepingAgent* other = Section("B", 10, 1);
    // All bodies start asleep, so one found awake afterwards was woken by the trigger call.
    for (auto* rb : Bodies(a)) rb->Sleep();
    engine::Transform* parent = nullptr;
    if (c.depth == 0) parent = other->transform();
    if (c.depth >= 1) parent = a->transform();
    // Depth 1 adds no group, depth 2 adds one and depth 3 adds two, which makes the visitor a
    // great-grandchild. For depth -1 the parent stays null and the visitor is a root object.
    for (int d = 2; d <= c.depth; ++d) parent = engine::GameObject::Create("Group", parent)->transform();
    // The visitor comes after the section has collected and is not in its list, so its tag and its
    // place in the hierarchy decide, not membership of the list.
    engine::GameObject* go = engine::GameObject::Create("Visitor", parent);
    go->SetTag(c.tag);
    auto* col = go->AddComponent<engine::SphereCollider>();
    a->OnTriggerEnter(col);
    // The result holds for the whole section: either all of its bodies wake or none does.
    for (auto* rb : Bodies(a)) EXPECT_EQ(!rb->IsSleeping(), c.wakes);
    engine::World::Current().DestroyImmediate(a->gameObject());
    engine::World::Current().DestroyImmediate(other->gameObject());
    // A visitor under a section went with it; only a root visitor is left.
    if (c.depth < 0) engine::World::Current().DestroyImmediate(go);
  }
}

TEST_F(TowerSectionTest, ImpactsSoundByRelativeSpeedAtTheFirstContact) {
  struct Case {
    const char* name;
    const char* other;
    float speed;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {"exactly 2 is silent", "Cube_x", 2.0f, {}},
      {"above 2 is soft", "Cube_x", 2.01f, {"soft"}},
      {"exactly 5 is soft", "Cube_x", 5.0f, {"soft"}},
      {"above 5 is normal", "Cube_x", 5.01f, {"normal"}},
      {"not a cube", "Rock", 9.0f, {}},
  };
  ForceSleepingAgent* a = Section("S", 0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One section serves all cases, so sounds left by the case before are removed first; otherwise
    // Sounds() would list them again.
    for (auto* go : engine::World::Current().allObjects())
      if (go->name() == "AudioInstance") engine::World::Current().DestroyImmediate(go);
    engine::GameObject* other = engine::GameObject::Create(c.other);
    engine::Collision col;
    col.gameObject = other;
    col.relativeVelocity = {0, c.speed, 0};
    // Two contacts at different points show which one places the sound: it must play at {1, 2, 3},
    // not at {9, 9, 9}.
    col.contacts.push_back({{1, 2, 3}, {0, 1, 0}, 0});
    col.contacts.push_back({{9, 9, 9}, {0, 1, 0}, 0});
    a->HandleCollision(col);
    EXPECT_EQ(Sounds(), c.sounds);
    // A silent case has nothing to visit here; the comparison with the empty list above is what
    // tests it.
    for (auto* go : engine::World::Current().allObjects())
      if (go->name() == "AudioInstance" && !go->isDestroyed()) {
        EXPECT_EQ(go->transform()->position(), (Vector3{1, 2, 3}));
        // Soft and normal impacts have the same volume; they differ in the sound that is played.
        EXPECT_FLOAT_EQ(go->GetComponent<engine::AudioSource>()->volume, 0.2f);
      }
    engine::World::Current().DestroyImmediate(other);
  }
}

TEST_F(TowerSectionTest, TheBridgeForwardsItsContactsToTheNearestAgentAbove) {
  ForceSleepingAgent* a = Section("S", 0, 0);
  // The group between the section and the block makes the bridge look further up than its direct
  // parent.
  engine::GameObject* group = engine::GameObject::Create("Group", a->transform());
  engine::GameObject* go = MakeInactive("Cube_bridge", group->transform());
  go->AddComponent<engine::BoxCollider>();
  auto* bridge = go->AddComponent<ColliderBridge>();
  go->SetActive(true);
  EXPECT_EQ(bridge->_listener.get(), a);
  engine::GameObject* other = engine::GameObject::Create("Cube_other");
  engine::Collision col;
  col.gameObject = other;
  // Six is above the limit of 5, so a forwarded contact gives the normal sound.
  col.relativeVelocity = {0, 6, 0};
  col.contacts.push_back({{0, 1, 0}, {0, 1, 0}, 0});
  bridge->OnCollisionEnter(col);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"normal"}));
  // With no section above, the bridge stays quiet.
  auto* lone = engine::GameObject::Create("Cube_lone")->AddComponent<ColliderBridge>();
  lone->OnCollisionEnter(col);
  // The first sound is still listed, so a count of one means that the lone bridge added none.
  EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(TowerSectionTest, ABlockGetsTheSpinCapAndIsWokenWhenAContactEnds) {
  engine::GameObject* go = MakeInactive("Cube_w");
  go->AddComponent<engine::BoxCollider>();
  auto* rb = go->AddComponent<engine::Rigidbody>();
  rb->SetUseGravity(false);
  auto* w = go->AddComponent<WakeOnCollisionExit>();
  go->SetActive(true);
  // The frame lets the component start, find its body and set the cap before the checks read them.
  Frames(1);
  EXPECT_EQ(w->rb.get(), rb);
  EXPECT_FLOAT_EQ(rb->maxAngularVelocity(), 100.0f);
  rb->Sleep();
  // The collision is empty, so the wake-up cannot depend on what the block had touched.
  w->OnCollisionExit(engine::Collision{});
  EXPECT_FALSE(rb->IsSleeping());
  // A block without a body is left alone.
  auto* bare = engine::GameObject::Create("Cube_bare")->AddComponent<WakeOnCollisionExit>();
  Frames(1);
  EXPECT_EQ(bare->rb.get(), nullptr);
  // No check follows: the test passes if this call returns without using the missing body.
  bare->OnCollisionExit(engine::Collision{});
}

}  // namespace
}  // namespace game::test
