// The AI opponent's pieces on a small fixture: figures placed in code, the
// rig's ball factory, a point graph in a line. The tables hold the edges the
// opponent's behaviour turns on (strictly nearer, exactly 8 m, one-point
// paths) and the faults that must be skipped, not crash.
#include <gtest/gtest.h>

#include "engine/bt/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/nav/PointGraph.h"
#include "engine/nav/Seeker.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/ai/CheckCooldown.h"
#include "game/gameplay/ai/Player_AI.h"
#include "game/gameplay/ai/TeleportStep.h"
#include "game/gameplay/balls/BallFactory.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "tests/game/gameplay/support/GameplayFixture.h"
#include "tests/support/TestNames.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::bt::BehaviorTree;
using engine::bt::SharedGameObject;
using engine::bt::TaskStatus;
using engine::bt::TreeAsset;

class Opponent : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    MakeState();
  }
  /// The opponent at the origin facing +z, with a body, a capsule, Player_AI and a tree whose root is task.
  BehaviorTree* Spawn(const std::string& task, const std::string& variables = "") {
    std::string error;
    auto tree = TreeAsset::FromText(
        R"({"variables": [{"name": "target", "type": "SharedGameObject"}, {"name": "timer", "type": "SharedFloat"})" +
            variables + R"(], "root": )" + task + "}",
        "ai/opponent_test.json", error);
    EXPECT_TRUE(tree) << error;
    GameObject* go = GameObject::Create("AI_Opponent");
    go->SetTag("AI");
    go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    go->AddComponent<engine::CapsuleCollider>();
    ai = go->AddComponent<Player_AI>();
    auto* bt = go->AddComponent<BehaviorTree>();
    bt->SetTree(tree);
    return bt;
  }
  CharacterBehavior* Figure(const std::string& name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<CharacterBehavior>();
  }
  GameObject* Target(BehaviorTree* bt) { return bt->GetVariable<SharedGameObject>("target")->value.get(); }

  Player_AI* ai = nullptr;
};

const char* kCheckToken = R"({"type": "CheckTokenTarget", "fields": {"target": {"variable": "target"}}})";

TEST_F(Opponent, TargetsTheNearestStandingZombieNotNamedGood) {
  Figure("Zombie_Far", {0, 0, 20});
  Figure("Good_Near", {0, 0, 2});                                   // a human: never
  Figure("Zombie_Down", {0, 0, 3})->m_knockedDown = true;           // knocked down: never
  Figure("Zombie_Off", {0, 0, 4})->gameObject()->SetActive(false);  // inactive: never
  CharacterBehavior* a = Figure("Zombie_A", {0, 0, 9});
  Figure("Zombie_B", {9, 0, 0});  // as near as A, found later: the tie goes to A
  BehaviorTree* bt = Spawn(kCheckToken);
  Frames(1);
  EXPECT_EQ(bt->status(), TaskStatus::Success);
  EXPECT_EQ(Target(bt), a->gameObject());
}

TEST_F(Opponent, KeepsAStandingTargetAndChoosesAgainOnceItIsDown) {
  CharacterBehavior* first = Figure("Zombie_1", {0, 0, 10});
  BehaviorTree* bt = Spawn(kCheckToken);
  Frames(1);
  CharacterBehavior* nearer = Figure("Zombie_2", {0, 0, 2});
  Frames(5);
  EXPECT_EQ(Target(bt), first->gameObject());
  first->m_knockedDown = true;
  Frames(1);
  EXPECT_EQ(Target(bt), nearer->gameObject());
}

TEST_F(Opponent, WithNoneLeftTheTargetIsNoneAndTheErrorIsLoggedOnce) {
  BehaviorTree* bt = Spawn(kCheckToken);
  Frames(10);
  EXPECT_EQ(Target(bt), nullptr);
  EXPECT_EQ(bt->status(), TaskStatus::Success);
  EXPECT_EQ(log->Count(engine::LogLevel::Error, "Could not assign target token, none left!"), 1);
  // Found again, then none again: one more line.
  CharacterBehavior* z = Figure("Zombie", {0, 0, 5});
  Frames(1);
  z->m_knockedDown = true;
  Frames(3);
  EXPECT_EQ(log->Count(engine::LogLevel::Error, "Could not assign target token, none left!"), 2);
}

TEST_F(Opponent, ATargetThatIsNoFigureIsReplacedWithOneWarning) {
  CharacterBehavior* z = Figure("Zombie", {0, 0, 5});
  BehaviorTree* bt = Spawn(kCheckToken);
  bt->GetVariable<SharedGameObject>("target")->value = GameObject::Create("Crate");
  Frames(3);
  EXPECT_EQ(Target(bt), z->gameObject());
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "is no figure"), 1);
}

TEST_F(Opponent, CheckCooldownRefusesOnceAtZeroThenRunsItsChildAndReArmsWithinItsBounds) {
  BehaviorTree* bt =
      Spawn(R"({"type": "CheckCooldown", "fields": {"timer": {"variable": "timer"}, "MinMax_ShotTimer": [1.5, 3]},
                               "children": [{"type": "Wait", "fields": {"waitTime": 0}}]})");
  auto* timer = bt->GetVariable<engine::bt::SharedFloat>("timer");
  timer->value = 0;
  Frames(1);
  EXPECT_EQ(bt->status(), TaskStatus::Failure);  // refused: the timer counted below 0
  EXPECT_FLOAT_EQ(timer->value, -engine::test::kFrame);
  Frames(1);
  EXPECT_EQ(bt->status(), TaskStatus::Success);  // the child ran; the refusal after it answers its status
  EXPECT_GE(timer->value, 1.5f);
  EXPECT_LE(timer->value, 3.0f);
  // Every later re-arm stays within the bounds too; in between it refuses.
  for (int i = 0; i < 40; ++i) {
    timer->value = -1;
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Success);
    EXPECT_GE(timer->value, 1.5f);
    EXPECT_LE(timer->value, 3.0f);
    Frames(1);
    EXPECT_EQ(bt->status(), TaskStatus::Failure);
  }
}

TEST_F(Opponent, CheckCooldownRefusesWhileItsChildIsDoneUntilItsEndStep) {
  CheckCooldown c;
  c.executionStatus = TaskStatus::Success;
  EXPECT_FALSE(c.CanExecute());
  c.OnEnd();
  EXPECT_EQ(c.executionStatus, TaskStatus::Inactive);
}

const char* kShoot =
    R"({"type": "ShootAt", "fields": {"target": {"variable": "target"}, "adjustment": [0, 0.5, 0], "BallSpeed": 13.5}})";

TEST_F(Opponent, ShootAtFiresAnOpponentBallFromAboveAndAheadAlongTheAimLine) {
  BuildRig();
  BehaviorTree* bt = Spawn(kShoot);
  GameObject* t = Figure("Zombie", {3, 4, 12})->gameObject();
  bt->GetVariable<SharedGameObject>("target")->value = t;
  Frames(1);
  EXPECT_EQ(bt->status(), TaskStatus::Success);
  std::vector<Ball*> balls = engine::FindObjectsOfType<Ball>();
  ASSERT_EQ(balls.size(), 1u);
  Ball* ball = balls[0];
  EXPECT_EQ(ball->playerID, 1);
  const Vector3 dir = (Vector3{3, 4.5f, 12}).normalized();
  EXPECT_LT((ball->originalVelocity - dir * 13.5f).magnitude(), 1e-3f);
  // Created 1 m above and 0.4 m ahead of the opponent, before this frame's flight.
  EXPECT_LT((ball->transform()->position() - (Vector3{0, 1, 0.4f} + ball->originalVelocity * engine::test::kFrame))
                .magnitude(),
            0.25f);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(ai->GetComponent<engine::Collider>(), ball->m_collider.get()));
}

TEST_F(Opponent, ShootAtWithoutATargetOrAFactoryFiresNothing) {
  BehaviorTree* noFactory = Spawn(kShoot);  // no rig yet: no factory when the tree wakes
  noFactory->GetVariable<SharedGameObject>("target")->value = Figure("Zombie", {0, 0, 5})->gameObject();
  Frames(1);
  BuildRig();
  BehaviorTree* noTarget = Spawn(kShoot);
  Frames(1);
  EXPECT_EQ(noFactory->status(), TaskStatus::Failure);
  EXPECT_EQ(noTarget->status(), TaskStatus::Failure);
  EXPECT_EQ(BallCount(), 0);
}

// A graph of nodes every 10 m along +z, 1.224 m above the ground; the opponent
// at the origin; its target on the ground at z (and x).
class Hops : public Opponent {
 protected:
  BehaviorTree* Walker(std::vector<Vector3> nodes) {
    BehaviorTree* bt = Spawn(R"({"type": "TeleportStep", "fields": {"target": {"variable": "target"}}})");
    auto* graph = GameObject::Create("Graph")->AddComponent<engine::nav::PointGraph>();
    graph->SetNodes(std::move(nodes));
    bt->gameObject()->AddComponent<engine::nav::Seeker>()->graph = graph;
    return bt;
  }
  static std::vector<Vector3> Line(int n) {
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) out.push_back({0, 1.224f, 10.0f * static_cast<float>(i)});
    return out;
  }
  TeleportStep* Step(BehaviorTree* bt) { return static_cast<TeleportStep*>(bt->instance().root()); }
};

TEST_F(Hops, OneHopEveryFourSecondsOfTicksOntoTheGroundBelowTheNextNode) {
  BehaviorTree* bt = Walker(Line(5));
  bt->GetVariable<SharedGameObject>("target")->value = Figure("Zombie", {2, 0, 45})->gameObject();
  Frames(1);  // wakes (cool-down 4 s) and plans; no countdown in this tick
  ASSERT_TRUE(Step(bt)->holdsPath());
  EXPECT_EQ(Step(bt)->currentWaypoint(), 1);
  int frame = 1, hops = 0;
  std::vector<int> hopFrames;
  while (frame < 72 * 20 && Step(bt)->holdsPath()) {
    Frames(1);
    ++frame;
    if (Step(bt)->hops() != hops) {
      hops = Step(bt)->hops();
      hopFrames.push_back(frame);
      EXPECT_EQ(bt->transform()->position(), (Vector3{0, 0, 10.0f * static_cast<float>(hops)}));
      EXPECT_NEAR(bt->transform()->forward().z, 1.0f, 1e-5f);  // faces the waypoint along the ground
    }
  }
  // Four hops, the last onto the end of the list (5.4 m from the target, so taken); then the path is used up.
  // Each is 4 s of countdown (288 or 289 ticks of 1/72 s in single precision) and the hop's own tick.
  ASSERT_EQ(hopFrames.size(), 4u);
  int last = 1;
  for (int f : hopFrames) {
    EXPECT_GE(f - last, 289);
    EXPECT_LE(f - last, 290);
    last = f;
  }
  EXPECT_FALSE(Step(bt)->holdsPath());
}

struct PlanCase {
  const char* what;
  int nodes;
  Vector3 target;
  bool planned;
};

class Plans : public Hops, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(Plans, APathIsTakenOnlyFromEightMetresAndWithTwoWaypointsOrMore) {
  BehaviorTree* bt = Walker(Line(GetParam().nodes));
  bt->GetVariable<SharedGameObject>("target")->value = Figure("Zombie", GetParam().target)->gameObject();
  Frames(1);
  EXPECT_EQ(Step(bt)->holdsPath(), GetParam().planned);
  EXPECT_EQ(bt->status(), TaskStatus::Success);
}

INSTANTIATE_TEST_SUITE_P(Table, Plans,
                         ::testing::Values(PlanCase{"exactly 8 m", 3, {0, 0, 8}, true},
                                           PlanCase{"nearer than 8 m", 3, {0, 0, 7.99f}, false},
                                           PlanCase{"one node: a one-point path", 1, {0, 0, 30}, false},
                                           PlanCase{"start and end nearest one node", 3, {0, 0, -30}, false}),
                         engine::test::ByField(&PlanCase::what));

TEST_F(Hops, AHeldPathIsDroppedWhenTheTargetComesNearerThanEightMetres) {
  BehaviorTree* bt = Walker(Line(5));
  GameObject* t = Figure("Zombie", {0, 0, 45})->gameObject();
  bt->GetVariable<SharedGameObject>("target")->value = t;
  Frames(2);
  ASSERT_TRUE(Step(bt)->holdsPath());
  t->transform()->SetPosition({0, 0, 7});
  Frames(1);
  EXPECT_FALSE(Step(bt)->holdsPath());
  Frames(72 * 5);
  EXPECT_EQ(Step(bt)->hops(), 0);
}

TEST_F(Hops, WithoutATargetOrASeekerTheStepFails) {
  BehaviorTree* noTarget = Walker(Line(3));
  BehaviorTree* noSeeker = Spawn(R"({"type": "TeleportStep", "fields": {"target": {"variable": "target"}}})");
  noSeeker->GetVariable<SharedGameObject>("target")->value = Figure("Zombie", {0, 0, 30})->gameObject();
  Frames(3);
  EXPECT_EQ(noTarget->status(), TaskStatus::Failure);
  EXPECT_EQ(noSeeker->status(), TaskStatus::Failure);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "needs a Seeker"), 1);
}

// The body's contact rule, called as the physics layer calls it.
TEST_F(Opponent, OnlyAHumanPlayersBallSwitchesTheOpponentOff) {
  BuildRig();
  Spawn(kCheckToken);
  auto ballOf = [&](int player) {
    Ball* b = launcher->m_ballFactory->CreateBall({0, 5, 0}, {0, 0, 1});
    b->playerID = player;
    engine::Collision c;
    c.collider = b->m_collider.get();
    c.gameObject = b->gameObject();
    return c;
  };
  ai->OnCollisionEnter(ballOf(1));
  EXPECT_TRUE(ai->gameObject()->activeSelf());
  GameObject* fake = GameObject::Create("NotABall");
  fake->SetTag("Ball");
  engine::Collision f;
  f.collider = fake->AddComponent<engine::CapsuleCollider>();
  f.gameObject = fake;
  ai->OnCollisionEnter(f);
  ai->OnCollisionEnter(f);
  EXPECT_TRUE(ai->gameObject()->activeSelf());
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "carries no Ball"), 1);
  ai->OnCollisionEnter(ballOf(0));
  EXPECT_FALSE(ai->gameObject()->activeSelf());
}

TEST_F(Opponent, NeverStandsOnThePlayerLayer) {
  GameObject* go = MakeInactive("AI_Opponent");
  go->SetLayer(engine::LayerMask::NameToLayer("Player"));
  go->AddComponent<Player_AI>();
  go->SetActive(true);
  EXPECT_EQ(go->layer(), 0);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "cannot stand on layer \"Player\""), 1);
}

}  // namespace
}  // namespace game::test
