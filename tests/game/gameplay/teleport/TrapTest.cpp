// Traps and the teleport registries on small scenes: which spawn points of a
// trap are in view and how often they fire, the zombie each one starts, the
// guards (no rig, a missing spawn point, no template), a trap sprung through
// its point's selection; the closest-point search of TeleportManager; the
// procedural layout of TeleporterManagement.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/enemies/AmbushZombie_AI.h"
#include "game/gameplay/teleport/TeleportManager.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/teleport/TeleporterManagement.h"
#include "game/gameplay/teleport/TrapTeleportHandler.h"
#include "tests/game/gameplay/support/RigFixture.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// A template of one empty object with this name: counts what a trap creates without zombies.
engine::TemplateRef Marker(const std::string& name) {
  // The name is pasted into the JSON text as it is, so it must not hold a quote or a backslash, or
  // the parse fails.
  return {name, std::make_shared<const engine::Json>(
                    nlohmann::json::parse(R"({"objects": [{"id": 1, "name": ")" + name + R"("}]})"))};
}

// Matches the exact name and leaves out objects already marked destroyed. Counts add up over a
// test, so each case that must start from zero needs a marker name of its own.
int Count(const std::string& name) {
  int n = 0;
  for (GameObject* go : engine::World::Current().allObjects())
    if (go->name() == name && !go->isDestroyed()) ++n;
  return n;
}

// Puts a trap at the player's own position. The object carries no teleport point, so most tests
// spring the trap by calling TriggerTrap directly, and the one about selection adds the point
// itself.
class TrapTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    pc->transform()->SetPosition({0, 1.27f, 0});
    GameObject* go = GameObject::Create("Teleport_Trap");
    go->transform()->SetPosition({0, 1.27f, 0});
    trap = go->AddComponent<TrapTeleportHandler>();
    Frames(1);
  }

  // Appends to the trap's list and does not clear it, and the names start again at Spawn0 with
  // each call. A test that wants only new points clears the list first.
  void Spawns(const std::vector<Vector3>& at) {
    for (size_t i = 0; i < at.size(); ++i) {
      GameObject* s = GameObject::Create("Spawn" + std::to_string(i));
      s->transform()->SetPosition(at[i]);
      trap->SpawnPoints.emplace_back(s->transform());
    }
  }

  TrapTeleportHandler* trap = nullptr;
};

TEST_F(TrapTest, OnlySpawnPointsInViewFireAndTheChanceDecidesHowMany) {
  // Ahead, right beside, behind (seen from the trap point, 1.27 m above them).
  Spawns({{0, 0, 8}, {8, 0, 0}, {0, 0, -8}});
  struct Case {
    const char* name;
    float yaw;
    // At 0 each point in view fires, at 6 none does, which takes chance out of the case.
    int chance;
    int made;
  };
  for (const Case& k : {Case{"ahead, chance 0", 0, 0, 1}, Case{"looking away, chance 0", 180, 0, 1},
                        Case{"looking right, chance 0", 90, 0, 1}, Case{"ahead, chance 6", 0, 6, 0}}) {
    SCOPED_TRACE(k.name);
    pc->transform()->SetRotation(engine::Quaternion::Euler(0, k.yaw, 0));
    trap->ambushChance = k.chance;
    // A new marker name per case keeps the zombies counted here apart from those of the cases
    // before.
    trap->AmbushZombieTemplate = Marker(k.name);
    trap->TriggerTrap(pc->transform());
    // Of the three points only one is in view per direction. Looking ahead, the first has a dot of
    // 8 / 8.1 = 0.99, the one beside the player 0 and the one behind -0.99.
    EXPECT_EQ(Count(k.name), k.made);
  }
  // A point at a dot of 0.19 from the head's forward is not in view; at 0.21 it is.
  pc->transform()->SetRotation(engine::Quaternion::identity());
  // Without this the three earlier points would stay in the list, and the one ahead would fire
  // too.
  trap->SpawnPoints.clear();
  // About 8 m away at the height of the trap, so the dot is 1.52 / 8 = 0.19. The later position
  // gives 1.68 / 8 = 0.21, which puts the limit between the two.
  Spawns({{7.855f, 1.27f, 1.52f}});
  trap->ambushChance = 0;
  trap->AmbushZombieTemplate = Marker("edge");
  trap->TriggerTrap(pc->transform());
  EXPECT_EQ(Count("edge"), 0);
  trap->SpawnPoints[0]->SetPosition({7.824f, 1.27f, 1.68f});
  trap->TriggerTrap(pc->transform());
  EXPECT_EQ(Count("edge"), 1);
}

TEST_F(TrapTest, EachSpawnPointInViewFiresWithOneChanceInSix) {
  Spawns({{0, 0, 8}});
  trap->AmbushZombieTemplate = Marker("Fired");
  for (int i = 0; i < 600; ++i) trap->TriggerTrap(pc->transform());
  // The chance is left at its default. 600 triggers at one in six give 100 on average with a
  // standard deviation of about 9, so the margin of 30 leaves room for more than three deviations.
  EXPECT_NEAR(Count("Fired"), 100, 30);
}

TEST_F(TrapTest, TheZombieStartsItsJumpAttackAtTheSpawnPose) {
  Spawns({{0, 0, 8}, {-3, 0, 7}});
  trap->SpawnPoints[1]->SetRotation(engine::Quaternion::Euler(0, 160, 0));
  trap->ambushChance = 0;
  std::string err;
  trap->AmbushZombieTemplate = engine::TemplateRef::Get("AmbushZombie", err);
  trap->TriggerTrap(pc->transform());
  // No frame has run since the trigger, so the zombies still stand exactly where they were created
  // and their attack must have been started by the trigger itself.
  const auto zombies = engine::FindObjectsOfType<AmbushZombie_AI>();
  ASSERT_EQ(zombies.size(), 2u);
  for (auto* z : zombies) {
    EXPECT_EQ(z->m_player.get(), pc->transform());
    EXPECT_TRUE(z->animationRoutine.IsRunning());
  }
  // The second zombie found belongs to the second spawn point.
  EXPECT_EQ(zombies[1]->transform()->position(), Vector3(-3, 0, 7));
}

TEST_F(TrapTest, NoRigAMissingSpawnPointOrNoTemplateAreSkippedWithOneWarningEach) {
  Spawns({{0, 0, 8}, {1, 0, 8}});
  trap->ambushChance = 0;
  trap->TriggerTrap(nullptr);
  // The second call checks that the warning is not repeated.
  trap->TriggerTrap(nullptr);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "TrapTeleportHandler \"Teleport_Trap\": no player rig"), 1);

  trap->TriggerTrap(pc->transform());  // no template: both fire, one warning
  trap->TriggerTrap(pc->transform());
  // Two points in two calls make four attempts without a template, and still one warning.
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "AmbushZombieTemplate is not set"), 1);

  trap->AmbushZombieTemplate = Marker("Made");
  // Destroyed at once, so the trap's list keeps an entry whose object is gone. The entry is
  // skipped, not removed, and the warning names its index.
  engine::World::Current().DestroyImmediate(trap->SpawnPoints[0]->gameObject());
  trap->TriggerTrap(pc->transform());
  trap->TriggerTrap(pc->transform());
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "SpawnPoints[0] is missing"), 1);
  // Two triggers with one point left make two markers.
  EXPECT_EQ(Count("Made"), 2);  // the other point still fires
}

TEST_F(TrapTest, SelectingTheTrapPointSpringsItWithTheRigAndNeverCountsDown) {
  GameObject* go = trap->gameObject();
  go->SetLayer(engine::LayerMask::NameToLayer("PointerInteractOBJ"));
  go->AddComponent<engine::CapsuleCollider>()->SetIsTrigger(true);
  go->AddComponent<engine::render::MeshRenderer>();
  auto* p = go->AddComponent<TeleportPoint>();
  // Set before the first frame of the point and before the press, which has to find it.
  p->isTrap = true;
  Spawns({{0, 0, 8}});
  trap->ambushChance = 0;
  trap->AmbushZombieTemplate = Marker("Sprung");
  // Gives the new point a frame before it is hovered.
  Frames(1);
  p->OnPointerEnter();
  Hold(true);
  Frames(1);
  Hold(false);
  // Only the frame of the press has run, so the trap springs at the selection and does not wait
  // for the delayed move.
  EXPECT_EQ(Count("Sprung"), 1);
  EXPECT_FALSE(p->AmbushCountdownCo.IsRunning());
}

// ---------------------------------------------------------------- registries

TEST_F(TrapTest, FindClosestInDirectionTakesTheNearestCandidateWithinTheAngle) {
  GameObject* root = MakeInactive("Manager");
  auto add = [&](const char* name, Vector3 at) {
    GameObject* g = GameObject::Create(name, root->transform());
    g->transform()->SetPosition(at);
    g->AddComponent<TeleportPoint>();
  };
  add("Ahead", {0, 0, 10});
  add("AheadNear", {1, 0, 5});  // about 11 degrees off
  add("Right", {10, 0, 0});
  add("Behind", {0, 0, -3});
  add("Here", {0, 0, 0});
  // The manager is added after its five children and activated last, so all of them are there when
  // it collects its spots.
  auto* m = root->AddComponent<TeleportManager>();
  root->SetActive(true);
  ASSERT_EQ(m->teleportSpots.size(), 5u);
  struct Case {
    Vector3 dir;
    // A margin on the dot product, not degrees: a candidate counts when its dot is greater than 1
    // - angle. At 0.1 the limit is 0.9 and AheadNear (0.98) wins as the nearer one; at 0.01 it is
    // 0.99 and only Ahead (1.0) is left; at 0 nothing can exceed 1.
    float angle;
    const char* found;  // nullptr: none
    bool warns;
  };
  // Here lies on the search origin, so its direction is zero and its dot 0. That fails the narrow
  // cases, but passes the limit of -1 that the clamped margin gives, and at distance 0 it is the
  // closest.
  const Case cases[] = {
      {{0, 0, 1}, 0.1f, "AheadNear", false},  // cos 11 degrees = 0.98 > 0.9
      {{0, 0, 1}, 0.01f, "Ahead", false},    {{0, 0, 1}, 0.0f, nullptr, false}, {{1, 0, 0}, 0.5f, "Right", false},
      {{0, 0, 1}, 3.0f, "Here", true},  // clamped to 2: everything but exactly behind; the zero direction counts
      {{0, 0, 1}, -1.0f, nullptr, true},
  };
  for (const Case& k : cases) {
    // The warning is counted per case, so those of earlier cases must go.
    log->Clear();
    TeleportPoint* p = m->FindClosestInDirection(k.dir, {0, 0, 0}, k.angle);
    EXPECT_EQ(p ? p->gameObject()->name() : std::string("none"), k.found ? k.found : "none") << k.angle;
    EXPECT_EQ(log->Count(engine::LogLevel::Warning,
                         "Attempting to seek a dot product beyond all possible choices. Clamping."),
              k.warns ? 1 : 0);
  }
}

TEST_F(TrapTest, TeleporterManagementLaysOutARingAndARaisedStart) {
  const engine::TemplateRef point{
      "Point", std::make_shared<const engine::Json>(nlohmann::json::parse(
                   R"({"objects": [{"id": 1, "name": "Point", "components": [{"type": "TeleportPoint"}]}]})"))};
  GameObject* go = MakeInactive("Layout");
  auto* layout = go->AddComponent<TeleporterManagement>();
  // Set before the activation, which is when the layout is built.
  layout->TeleporterTemplateObject = point;
  go->SetActive(true);
  for (auto& h : layout->m_Teleporters) ASSERT_TRUE(h);
  EXPECT_EQ(layout->m_Teleporters[0]->gameObject()->name(), "TeleportStart");
  EXPECT_EQ(layout->m_Teleporters[0]->transform()->position(), Vector3(0, 14, 0));
  // Compared with a tolerance, since the coordinates of the ring are computed in floating point.
  EXPECT_NEAR(Vector3::Distance(layout->m_Teleporters[3]->transform()->position(),
                                Vector3(-8.6602545f, 3.2242198f, 4.3301272f)),
              0.0f, 1e-4f);
  EXPECT_NEAR(layout->m_Teleporters[4]->transform()->eulerAngles().y, 240.0f, 0.01f);
  // The rig already stands at the raised start although no frame has been stepped since the
  // activation.
  EXPECT_EQ(pc->transform()->position(), Vector3(0, 14, 0));

  // Without a template the activation only leaves a warning that names the object.
  GameObject* bare = MakeInactive("BareLayout");
  bare->AddComponent<TeleporterManagement>();
  bare->SetActive(true);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "TeleporterManagement \"BareLayout\": TeleporterTemplateObject"), 1);
}

}  // namespace
}  // namespace game::test
