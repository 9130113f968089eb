// The giant zombie on a small floor: its tree wandering it over the navigation
// mesh and swiping at a player in reach, the animator it feeds, the swipe and
// its cool-down, the swipe ended by switching it off, the kill and the removal 8 s later (also of a revived
// giant), its zone showing and hiding it, its tasks, and what it does without
// an agent, an animator or a player.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/TreeAsset.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshVolume.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/enemies/GiantZombieSpawner.h"
#include "game/gameplay/enemies/GiantZombieTasks.h"
#include "game/gameplay/enemies/GiantZombie_AI.h"
#include "tests/game/gameplay/support/RigFixture.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Type = GiantZombie_AI::GiantZombieAnimationType;

std::shared_ptr<engine::anim::AnimatorController> GiantController() {
  auto c = std::make_shared<engine::anim::AnimatorController>();
  engine::LoadContext ctx;
  EXPECT_TRUE(engine::anim::AnimatorController::FromJson(
      nlohmann::json::parse(R"({"parameters": [{"name": "WasShot", "type": "bool"},
          {"name": "PlayerInRange", "type": "bool"}, {"name": "IsWalking", "type": "bool"},
          {"name": "SwipePlayer", "type": "bool"}], "states": [{"name": "Idle", "loop": true}]})"),
      *c, ctx))
      << ctx.error;
  return c;
}

class GiantZombieTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    pc->transform()->SetPosition({40, 1.27f, 40});  // out of range unless a test moves it
    GameObject* floor = GameObject::Create("Floor");
    floor->SetLayer(engine::LayerMask::NameToLayer("Floor"));
    floor->transform()->SetPosition({0, -0.1f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({30, 0.2f, 30});
    GameObject* area = MakeInactive("GiantArea");
    area->AddComponent<engine::nav::NavMeshVolume>()->size = {14, 4, 14};
    area->SetActive(true);
  }

  struct Parts {
    bool agent = true, animator = true, tree = true;
  };
  /// A giant at spawn with its agent, tree (the level's tree file), controller and animator below it.
  GiantZombie_AI* Giant(Vector3 spawn = {0, 0, 0}, Parts parts = Parts{true, true, true}) {
    GameObject* go = MakeInactive("GiantZombie");
    go->transform()->SetPosition(spawn);
    if (parts.agent) go->AddComponent<engine::nav::NavMeshAgent>();
    if (parts.tree) {
      std::string err;
      auto asset = engine::Assets::Load<engine::bt::TreeAsset>("ai/GiantZombie.json", err);
      EXPECT_TRUE(asset) << err;
      go->AddComponent<engine::bt::BehaviorTree>()->SetTree(asset);
    }
    auto* ai = go->AddComponent<GiantZombie_AI>();
    if (parts.animator) {
      GameObject* gfx = GameObject::Create("Graphics", go->transform());
      gfx->AddComponent<engine::anim::Animator>()->SetController(GiantController());
    }
    go->SetActive(true);
    return ai;
  }
  static bool Param(GiantZombie_AI* g, const char* name) { return g->m_GraphicsAnimator->GetBool(name); }
  static engine::bt::BehaviorTree* Tree(GiantZombie_AI* g) { return g->GetComponent<engine::bt::BehaviorTree>(); }
};

TEST_F(GiantZombieTest, WandersToPointsNearItsSpawnAndWalksOnlyInFramesItMoves) {
  const Vector3 spawn{1, 0, -2};
  GiantZombie_AI* g = Giant(spawn);
  auto* waypoint = Tree(g)->GetVariable<engine::bt::SharedVector3>("waypoint");
  ASSERT_NE(waypoint, nullptr);
  Vector3 last = waypoint->value, before = g->transform()->position();
  int waypoints = 0, walkingFrames = 0;
  for (int f = 0; f < 72 * 40; ++f) {
    Frames(1);
    const Vector3 now = g->transform()->position();
    if (!(waypoint->value == last)) {
      last = waypoint->value;
      ++waypoints;
      EXPECT_LE(std::fabs(last.x - spawn.x), 3.5f);
      EXPECT_LE(std::fabs(last.z - spawn.z), 3.5f);
      EXPECT_EQ(last.y, spawn.y);
      EXPECT_GT(Vector3::Distance(last, before), 2.0f) << "frame " << f;
    }
    const bool walking = Param(g, "IsWalking");
    if (walking) ++walkingFrames;
    // Walking only in frames it moved (the last step of a leg moves it after
    // the tree already stopped the agent, so not every move is walking).
    EXPECT_TRUE(!walking || !(now == before)) << "frame " << f;
    before = now;
  }
  EXPECT_GE(waypoints, 5);
  EXPECT_GT(walkingFrames, 72 * 10);
}

TEST_F(GiantZombieTest, ASwipeLastsItsTimeAndTheNextWaitsForTheCoolDown) {
  GiantZombie_AI* g = Giant();
  g->PlayAnimation(Type::Swipe);
  EXPECT_TRUE(g->swiping);
  EXPECT_TRUE(Param(g, "SwipePlayer"));
  Seconds(1.15f);
  EXPECT_TRUE(g->swiping);
  Seconds(0.1f);  // 1.25 s
  EXPECT_FALSE(g->swiping);
  EXPECT_FALSE(Param(g, "SwipePlayer"));
  g->PlayAnimation(Type::Swipe);  // inside the 0.5 s cool-down: ignored
  EXPECT_FALSE(g->swiping);
  Seconds(0.5f);  // 1.75 s
  g->PlayAnimation(Type::Swipe);
  EXPECT_TRUE(g->swiping);
  // A request during a swipe changes nothing either.
  auto h = g->swipeRoutine;
  g->PlayAnimation(Type::Swipe);
  EXPECT_EQ(g->swipeRoutine, h);
}

TEST_F(GiantZombieTest, IsWalkingKeepsItsValueDuringASwipe) {
  GiantZombie_AI* g = Giant();
  Seconds(1.0f);  // walking to its first waypoint
  ASSERT_TRUE(Param(g, "IsWalking"));
  g->PlayAnimation(Type::Swipe);
  g->m_AI->SetIsStopped(true);
  Seconds(0.5f);
  EXPECT_TRUE(Param(g, "IsWalking"));
  Seconds(1.0f);  // the swipe over, standing still
  EXPECT_FALSE(Param(g, "IsWalking"));
}

TEST_F(GiantZombieTest, SwitchedOffMidSwipeItSwipesAgainWhenBack) {
  GiantZombie_AI* g = Giant();
  g->PlayAnimation(Type::Swipe);
  Seconds(0.3f);
  g->gameObject()->SetActive(false);
  EXPECT_FALSE(g->swiping);
  EXPECT_FALSE(g->swipeRoutine);
  EXPECT_FALSE(Param(g, "SwipePlayer"));
  Seconds(0.2f);
  g->gameObject()->SetActive(true);
  g->PlayAnimation(Type::Swipe);
  EXPECT_TRUE(g->swiping);
  EXPECT_TRUE(Param(g, "SwipePlayer"));
}

// The level's tree swipes by itself once the player is in reach (strictly
// nearer than 2.5 m), before it walks its next leg.
TEST_F(GiantZombieTest, ItsTreeSwipesOnlyWhileThePlayerIsInReach) {
  struct Case {
    Vector3 player;
    bool swipes;
  };
  for (Case c : {Case{{0, 0, 2.4f}, true}, Case{{0, 1.27f, 2}, true}, Case{{0, 0, 2.5f}, false},
                 Case{{0, 1.27f, 2.5f}, false}, Case{{40, 1.27f, 40}, false}}) {
    SCOPED_TRACE(::testing::Message() << c.player.x << " " << c.player.y << " " << c.player.z);
    pc->transform()->SetPosition(c.player);
    GiantZombie_AI* g = Giant();
    Frames(2);
    EXPECT_EQ(g->swiping, c.swipes);
    EXPECT_EQ(Param(g, "SwipePlayer"), c.swipes);
    engine::Destroy(g->gameObject());
    Frames(1);
  }
}

TEST_F(GiantZombieTest, ItsTreeStandsThroughTheSwipeAndItsCoolDownThenWalksOn) {
  pc->transform()->SetPosition({0, 1.27f, 1.5f});  // in reach of the spawn
  GiantZombie_AI* g = Giant();
  std::vector<int> starts;
  int swipeFrames = 0;
  bool was = false;
  for (int f = 0; f < 72 * 60; ++f) {
    const Vector3 before = g->transform()->position();
    Frames(1);
    if (g->swiping && !was) {
      starts.push_back(f);
      EXPECT_LT(Vector3::Distance(pc->transform()->position(), g->transform()->position()), 2.5f) << "frame " << f;
    }
    if (g->swiping) ++swipeFrames;
    // Standing from the swipe's start until its 1.7 s are over.
    if (!starts.empty() && f - starts.back() < 122) {
      EXPECT_EQ(g->transform()->position(), before) << "frame " << f;
    }
    was = g->swiping;
  }
  ASSERT_GE(starts.size(), 2u);
  EXPECT_EQ(starts[0], 0);                                       // the tree's first tick
  EXPECT_EQ(swipeFrames, static_cast<int>(starts.size()) * 87);  // 1.2 s each at 72 Hz
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_GE(starts[i] - starts[i - 1], 123) << "swipe " << i;
  EXPECT_FALSE(g->transform()->position() == Vector3(0, 0, 0));  // it walked between swipes
}

TEST_F(GiantZombieTest, SwitchedOffMidSwipeItsTreeSwipesAgainWhenBack) {
  pc->transform()->SetPosition({0, 1.27f, 2});
  GiantZombie_AI* g = Giant();
  Frames(2);
  ASSERT_TRUE(g->swiping);
  Seconds(0.3f);
  g->gameObject()->SetActive(false);
  Seconds(0.2f);
  g->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_TRUE(g->swiping);  // no call: the restarted tree asked for it
  EXPECT_TRUE(Param(g, "SwipePlayer"));
}

TEST_F(GiantZombieTest, AKillStopsItsTreeAndItsObjectGoesEightSecondsLater) {
  GiantZombie_AI* g = Giant();
  Seconds(1.0f);
  g->OnVulnerableSpotHit(nullptr, engine::Collision{});
  EXPECT_FALSE(g->alive);
  EXPECT_FALSE(g->IsEnemyAlive());
  EXPECT_TRUE(Param(g, "WasShot"));
  EXPECT_FALSE(Tree(g)->enabled());
  Seconds(7.9f);
  EXPECT_TRUE(g->gameObject()->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(g->gameObject()->activeSelf());
}

TEST_F(GiantZombieTest, ARevivalBeforeTheRemovalIsStillSwitchedOff) {
  GiantZombie_AI* g = Giant();
  g->OnVulnerableSpotHit(nullptr, engine::Collision{});
  Seconds(3.0f);
  g->OnVulnerableSpotHit(nullptr, engine::Collision{});  // a second ball: another removal 8 s after it
  Seconds(2.0f);
  // What the level reset does.
  g->gameObject()->SetActive(true);
  g->alive = true;
  g->swiping = false;
  g->EnableBehaviorTree(true);
  Frames(1);
  EXPECT_FALSE(Param(g, "WasShot"));  // the death pose undone
  EXPECT_TRUE(Tree(g)->enabled());
  Seconds(3.1f);  // 8 s after the first kill
  EXPECT_FALSE(g->gameObject()->activeSelf());
  g->gameObject()->SetActive(true);
  Seconds(3.0f);  // 8 s after the second
  EXPECT_FALSE(g->gameObject()->activeSelf());
}

TEST_F(GiantZombieTest, ThePlayerNearerThanFifteenMetresIsInRange) {
  GiantZombie_AI* g = Giant();
  struct Case {
    Vector3 player;
    bool inRange;
  };
  for (Case c : {Case{{0, 0, 14.9f}, true}, Case{{0, 0, 15}, false}, Case{{40, 0, 40}, false}}) {
    pc->transform()->SetPosition(c.player);
    g->transform()->SetPosition({0, 0, 0});
    g->OnUpdate();
    EXPECT_EQ(g->m_playerInRange, c.inRange);
    EXPECT_EQ(Param(g, "PlayerInRange"), c.inRange);
  }
}

TEST_F(GiantZombieTest, MissingPartsAreSkippedWithOneWarningEach) {
  pc->gameObject()->SetTag("Untagged");
  GiantZombie_AI* g = Giant({0, 0, 0}, Parts{false, false, false});
  g->PlayAnimation(Type::Swipe);
  g->PlayAnimation(Type::Die);
  Seconds(2.0f);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "GiantZombie_AI \"GiantZombie\": no Animator"), 1);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "GiantZombie_AI \"GiantZombie\": no object tagged \"Player\""), 1);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "GiantZombie_AI \"GiantZombie\": no NavMeshAgent"), 1);
  EXPECT_FALSE(g->alive);
}

TEST_F(GiantZombieTest, ItsZoneShowsItAndItsMoundOnlyWhileThePlayerIsInside) {
  GiantZombie_AI* g = Giant({0, 0, 8});
  GameObject* mound = GameObject::Create("DirtMound");
  auto* moundAnim = mound->AddComponent<engine::anim::Animator>();
  moundAnim->SetController(GiantController());
  mound->SetActive(false);
  GameObject* zone = MakeInactive("GiantZombieSpawner");
  zone->transform()->SetPosition({0, 1, 0});
  auto* box = zone->AddComponent<engine::BoxCollider>();
  box->SetSize({6, 3, 6});
  box->SetIsTrigger(true);
  auto* spawner = zone->AddComponent<GiantZombieSpawner>();
  spawner->ZDirtMound = mound;
  spawner->m_Animator = moundAnim;
  spawner->ZombieObj = g->gameObject();
  zone->SetActive(true);
  Frames(2);
  EXPECT_FALSE(g->gameObject()->activeSelf());  // hidden before the first frame

  // A ball (not tagged "Player") in the zone changes nothing.
  GameObject* other = GameObject::Create("Ball");
  other->SetTag("Ball");
  other->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  other->AddComponent<engine::SphereCollider>();
  other->transform()->SetPosition({0, 1, 0});
  Seconds(0.1f);
  EXPECT_FALSE(g->gameObject()->activeSelf());

  pc->transform()->SetPosition({0, 1.27f, 0});
  Seconds(0.05f);
  EXPECT_TRUE(g->gameObject()->activeSelf());
  EXPECT_TRUE(mound->activeSelf());
  EXPECT_TRUE(moundAnim->GetBool("PlayerInRange"));
  pc->transform()->SetPosition({40, 1.27f, 40});
  Seconds(0.05f);
  EXPECT_FALSE(g->gameObject()->activeSelf());
  EXPECT_FALSE(mound->activeSelf());
  EXPECT_FALSE(moundAnim->GetBool("PlayerInRange"));
}

// The tasks on a tree of their own, ticked once per frame.
class GiantTasksTest : public GiantZombieTest {
 protected:
  engine::bt::BehaviorTree* TreeOn(GiantZombie_AI* g, const std::string& text) {
    std::string err;
    auto asset = engine::bt::TreeAsset::FromText(text, "test.json", err);
    EXPECT_TRUE(asset) << err;
    auto* t = Tree(g);
    t->SetTree(asset);
    return t;
  }
};

TEST_F(GiantTasksTest, SetParameterPlaysTheThreeNamesInAnyCaseAndNothingElse) {
  struct Case {
    const char* name;
    bool swipes, dies;
  };
  for (Case c :
       {Case{"swipe", true, false}, Case{"SWIPE", true, false}, Case{"Swipe", true, false}, Case{"die", false, true},
        Case{"jump", false, false}, Case{"", false, false}, Case{"swipes", false, false}}) {
    SCOPED_TRACE(c.name);
    GiantZombie_AI* g = Giant();
    auto* t =
        TreeOn(g, std::string(R"({"root": {"type": "SetParameter", "fields": {"Animation": ")") + c.name + R"("}}})");
    t->restartWhenComplete = false;
    Frames(1);
    EXPECT_EQ(g->swiping, c.swipes);
    EXPECT_EQ(!g->alive, c.dies);
    if (c.dies)
      EXPECT_FALSE(Tree(g)->enabled());  // the death switched its own tree off mid-tick
    else
      EXPECT_EQ(Tree(g)->status(), engine::bt::TaskStatus::Success);
    engine::Destroy(g->gameObject());
    Frames(1);
  }
  GiantZombie_AI* g = Giant();
  g->m_GraphicsAnimator->SetBool("PlayerInRange", false);
  g->PlayAnimation(Type::Spawn);
  EXPECT_TRUE(Param(g, "PlayerInRange"));
}

TEST_F(GiantTasksTest, TheAliveGuardAndAWaypointOnlyWhenOneIsWanted) {
  GiantZombie_AI* g = Giant({2, 0, 2});
  TreeOn(g, R"({"variables": [{"name": "ready", "type": "SharedBool", "value": false},
                             {"name": "p", "type": "SharedVector3", "value": [9, 9, 9]}],
               "root": {"type": "Sequence", "children": [{"type": "CheckZombieIsDead"},
                 {"type": "GetNewWaypoint", "fields": {"readyForNewWaypoint": {"variable": "ready"},
                                                       "Position": {"variable": "p"}}}]}})");
  auto* p = Tree(g)->GetVariable<engine::bt::SharedVector3>("p");
  Frames(3);
  EXPECT_EQ(p->value, Vector3(9, 9, 9));  // not wanted: untouched, and Success
  EXPECT_EQ(Tree(g)->status(), engine::bt::TaskStatus::Success);
  Tree(g)->GetVariable<SharedBool>("ready")->value = true;
  for (int i = 0; i < 200; ++i) {
    Frames(1);
    EXPECT_GT(Vector3::Distance(p->value, g->transform()->position()), 2.0f);
    EXPECT_LE(std::fabs(p->value.x - 2), 3.5f);
    EXPECT_LE(std::fabs(p->value.z - 2), 3.5f);
  }
  g->alive = false;
  Frames(2);
  EXPECT_EQ(Tree(g)->status(), engine::bt::TaskStatus::Failure);
}

}  // namespace
}  // namespace game::test
