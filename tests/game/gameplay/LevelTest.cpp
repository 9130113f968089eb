// The first level, driven from boot through the simulated Go remote: what the
// level holds, shots at open space down to the BALLS loss, the last ball's
// grace at the ball pickup (collected: six balls), a shot at a human figure from the manifest, the
// helipad win count, and a teleport through the pointer with the ambush that
// follows on an ordinary point.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/state/Design_Constants.h"
#include "game/gameplay/enemies/AmbushPixieAI.h"
#include "game/gameplay/enemies/AmbushZombie_AI.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/hud/BallLivesWarningManager.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "tests/game/core/support/Opening.h"
#include "tests/game/gameplay/support/GameSceneFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

Vector3 V(const nlohmann::json& a) { return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()}; }

class LevelTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    // From boot through the opening (skipped) into play.
    ASSERT_TRUE(PlayThroughOpening());
    ASSERT_TRUE(DataStorage::SPLASHES_DONE);
    TakeLiveGame();
  }
  void AimUp() {
    const engine::xr::Pose* pose = devices().fedControllerPose(engine::xr::Hand::Right);
    devices().SetControllerPose(engine::xr::Hand::Right, {pose->position, engine::Quaternion::Euler(-60, 0, 0)});
    Frames(2);
  }
  const nlohmann::json& Named(const char* list, const std::string& name) const {
    for (const auto& e : manifest[list])
      if (e["name"] == name) return e;
    static nlohmann::json none;
    return none;
  }
  /// Switches every tower section on, as the level loads them (streaming turns the far ones off).
  void AllSectionsOn() {
    for (auto* handler : engine::FindObjectsOfType<NestedTowerHandler>())
      for (auto& s : handler->Structures)
        if (engine::Transform* t = s.get()) t->gameObject()->SetActive(true);
    Frames(1);
  }
};

TEST_F(LevelTest, TheLevelHoldsTheFiguresTowersAndPointsItPromises) {
  int zombies = 0, humans = 0, reachable = 0;
  for (const auto& f : manifest["figures"]) {
    (f["kind"] == "zombie" ? zombies : humans)++;
    if (f["kind"] == "zombie" && !f["reachableFrom"].empty()) ++reachable;
  }
  EXPECT_GE(reachable, 97);
  EXPECT_GT(humans, 0);
  // Every section is on when the level loads, so every figure counts itself.
  EXPECT_EQ(ds->BadGuysRemaining, zombies);
  EXPECT_EQ(ds->GoodGuysRemaining, humans);
  EXPECT_EQ(static_cast<int>(ds->zombiesInScene.size()), zombies);
  for (const auto& t : manifest["towers"]) EXPECT_LE(t["height"].get<int>(), 20);

  // 2,000 to 3,000 blocks of 0.5 m, every one inside the balls' bounds.
  engine::GameObject* towers = engine::GameObject::Find("Towers");
  ASSERT_NE(towers, nullptr);
  int blocks = 0;
  const auto& bounds = Design_Constants::MAP_BOUNDS.get();
  for (engine::BoxCollider* box : towers->GetComponentsInChildren<engine::BoxCollider>(true)) {
    if (!box->gameObject()->CompareTag("PhysicsObject")) continue;
    ++blocks;
    const Vector3 p = box->transform()->position();
    EXPECT_TRUE(p.x > bounds[0].x && p.x < bounds[1].x && p.z > bounds[0].z && p.z < bounds[1].z)
        << box->gameObject()->name();
    // The collider is the block: its size scaled by the block's scale.
    const Vector3 size = box->size(), scale = box->transform()->lossyScale();
    EXPECT_EQ((Vector3{size.x * scale.x, size.y * scale.y, size.z * scale.z}), (Vector3{0.5f, 0.5f, 0.5f}));
  }
  EXPECT_GE(blocks, 2000);
  EXPECT_LE(blocks, 3000);

  std::vector<TeleportPoint*> points = engine::FindObjectsOfType<TeleportPoint>();
  ASSERT_EQ(points.size(), manifest["points"].size());
  EXPECT_EQ(points.back()->gameObject()->name(), "TeleportStart") << "the start announces to every point";
  TeleportPoint* start = points.back();
  for (TeleportPoint* p : points) {
    float nearest = 1e9f;
    for (TeleportPoint* q : points)
      if (q != p)
        nearest = std::min(nearest, Vector3::Distance(p->transform()->position(), q->transform()->position()));
    EXPECT_LE(nearest, 12.0f) << p->gameObject()->name();
    if (p != start) {
      const bool within = Vector3::Distance(p->transform()->position(), start->transform()->position()) <= 12.0f;
      EXPECT_EQ(p->IsShown(), within) << p->gameObject()->name();
    }
  }
  EXPECT_EQ(pc->transform()->position(), start->transform()->position());
  // The opening placed the player on the start point.
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), start);
  ASSERT_NE(engine::GameObject::Find("BulletPickup"), nullptr);
  // Balls do not collide with the rig they start in.
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(engine::LayerMask::NameToLayer("Balls"),
                                                       engine::LayerMask::NameToLayer("Player")));
}

TEST_F(LevelTest, TwentyFiveShotsAtOpenSpaceThenTheLoss) {
  AimUp();
  for (int i = 0; i < 25; ++i) Press();
  EXPECT_EQ(ds->Balls, 0);
  auto* warnings = dynamic_cast<BallLivesWarningManager*>(ds->m_warningManager.get());
  ASSERT_NE(warnings, nullptr);
  EXPECT_EQ(warnings->m_ballsQueue,
            (std::vector<Warning>{{WarningType::BALLS, 3}, {WarningType::BALLS, 2}, {WarningType::BALLS, 1}}));
  Hold(true);
  Frames(1);
  EXPECT_EQ(ds->Balls, -1);
  EXPECT_EQ(Losses(), 1);
  Hold(false);
  Frames(1);
  const int balls = BallCount();
  EXPECT_TRUE(TeleportWinObserver::PlayingEndAnimation);
  Press();  // the loss plays: no ball and no second request
  EXPECT_EQ(BallCount(), balls);
  EXPECT_EQ(Losses(), 1);
}

TEST_F(LevelTest, TheLastBallAtTheBallPickupCollectsSixBallsWithinItsGrace) {
  ds->Balls = 0;
  AimAt(V(Named("pickups", "BulletPickup")["position"]));
  Hold(true);
  Frames(1);
  Hold(false);
  const int shot = engine::Time::FrameCount();
  EXPECT_EQ(ds->Balls, -1);
  while (ds->Balls <= 0 && engine::Time::FrameCount() - shot < 3 * 72) Frames(1);
  // The count stood at -1 during the grace: the pickup gives six on a count brought up to 0.
  EXPECT_EQ(ds->Balls, 6);
  Seconds(8.0f);
  EXPECT_EQ(Losses(), 0);
}

// The generator's line test against the engine's own: from every point a
// figure is listed as reachable from, a ball-sized sphere swept from the
// point's eye to the figure's aim point meets that figure first.
TEST_F(LevelTest, EveryReachableFigureIsTheFirstThingABallMeetsFromItsPoints) {
  AllSectionsOn();
  constexpr float kBallRadius = 0.09375f;  // the ball template's sphere
  const int mask = engine::LayerMask::GetMask({"Default", "Environment", "Floor"});
  int lines = 0;
  for (const auto& f : manifest["figures"]) {
    const Vector3 aim = V(f["aim"]);
    for (const auto& from : f["reachableFrom"]) {
      const Vector3 eye = V(Named("points", from.get<std::string>())["position"]);
      engine::RaycastHit hit;
      const bool found = engine::Physics::SphereCast(eye, kBallRadius, aim - eye, hit, Vector3::Distance(eye, aim),
                                                     mask, engine::QueryTriggerInteraction::Ignore);
      ASSERT_TRUE(found) << f["name"] << " from " << from;
      EXPECT_EQ(hit.gameObject()->name(), f["name"].get<std::string>()) << "from " << from;
      ++lines;
    }
  }
  EXPECT_GT(lines, 0);
}

// Untouched towers must not drift: every block and figure of the level stays
// asleep exactly where it was authored while the sections are streamed off
// and on by teleports far away and back, and for a minute after.
TEST_F(LevelTest, UntouchedTowersStayAsleepWhereTheyStandAcrossStreamingAndAMinute) {
  engine::GameObject* towers = engine::GameObject::Find("Towers");
  ASSERT_NE(towers, nullptr);
  std::vector<engine::Rigidbody*> bodies = towers->GetComponentsInChildren<engine::Rigidbody>(true);
  std::vector<Vector3> authored;
  for (engine::Rigidbody* rb : bodies) authored.push_back(rb->transform()->position());
  TeleportPoint* far = PointNamed("Teleport_14");
  TeleportPoint* start = PointNamed("TeleportStart");
  ASSERT_TRUE(far && start);
  far->TeleportToThis(PlayerController::RotationType::NoRot, false);
  Seconds(1);
  start->TeleportToThis(PlayerController::RotationType::NoRot, false);
  Seconds(1);
  AllSectionsOn();
  Seconds(60);
  float drift = 0;
  int awake = 0;
  for (size_t i = 0; i < bodies.size(); ++i) {
    drift = std::max(drift, Vector3::Distance(bodies[i]->transform()->position(), authored[i]));
    if (!bodies[i]->IsSleeping()) ++awake;
  }
  EXPECT_EQ(drift, 0.0f);
  EXPECT_EQ(awake, 0);
}

TEST_F(LevelTest, AShotHumanCostsCoinsAndALifeAndReleasesAPixie) {
  const nlohmann::json* human = nullptr;
  int humans = 0;
  for (const auto& f : manifest["figures"]) {
    if (f["kind"] != "human") continue;
    ++humans;
    for (const auto& from : f["reachableFrom"])
      if (from == "TeleportStart" && !human) human = &f;
  }
  ASSERT_NE(human, nullptr) << "a human in reach of the start point";
  AimAt(V((*human)["aim"]));
  const int coins = ds->Coins;
  Press();
  CharacterBehavior* figure =
      engine::GameObject::Find((*human)["name"].get<std::string>())->GetComponent<CharacterBehavior>();
  for (int i = 0; i < 3 * 72 && !figure->m_knockedDown; ++i) Frames(1);
  ASSERT_TRUE(figure->m_knockedDown);
  EXPECT_EQ(ds->Lives, 2);
  EXPECT_LE(ds->Coins, coins - 3 + 16) << "3 coins gone; zombies knocked down with it earn theirs";
  EXPECT_EQ(ds->GoodGuysRemaining, humans - 1);
  EXPECT_EQ(engine::FindObjectsOfType<AmbushPixieAI>().size(), 1u);
  EXPECT_EQ(figure->lastBallPlayerID, 0);
}

// The recount runs every fourth frame: the flag follows within four frames.
TEST_F(LevelTest, EightyZombiesDownWinTheLevelWithinFourFrames) {
  Seconds(0.4f);    // the towers stream for the start point 0.35 s after its placement
  AllSectionsOn();  // only figures on a section that is on test their fall
  std::vector<CharacterBehavior*> zombies;
  for (const auto& f : manifest["figures"])
    if (f["kind"] == "zombie")
      zombies.push_back(engine::GameObject::Find(f["name"].get<std::string>())->GetComponent<CharacterBehavior>());
  ASSERT_GE(zombies.size(), 80u);
  // Thrown up off their towers (a push down would stop on the block below).
  for (int i = 0; i < 79; ++i) zombies[static_cast<size_t>(i)]->m_rigidbody->SetVelocity({0, 3, 0});
  Frames(8);
  EXPECT_EQ(ds->badGuysCountedRemaining, 79);
  EXPECT_FALSE(ds->GameWon);
  zombies[79]->m_rigidbody->SetVelocity({0, 3, 0});
  Frames(1);
  ASSERT_TRUE(zombies[79]->m_knockedDown);
  int frames = 0;
  while (!ds->GameWon && frames < 10) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(ds->GameWon);
  EXPECT_LE(frames, 4);
}

TEST_F(LevelTest, ATeleportThroughThePointerAndTheAmbushThatFollows) {
  TeleportPoint* target = PointNamed("Teleport_01");
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(target->IsShown());
  TeleportPoint* start = PointNamed("TeleportStart");
  EXPECT_NEAR(Vector3::Distance(target->transform()->position(), start->transform()->position()), 10.0f, 0.01f);
  AimAt(target->transform()->position() + Vector3{0, -0.6f, 0});
  EXPECT_TRUE(TeleportPoint::PointingAtTeleporter);
  ASSERT_TRUE(target->currentlyActive);
  const int balls = ds->Balls;
  Hold(true);
  Frames(1);
  Hold(false);
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), target);
  EXPECT_FALSE(BallLauncher::CanFire);
  EXPECT_TRUE(CameraEffects::Instance.get()->isPlaying(CamEffect::BlackFade));
  EXPECT_EQ(ds->Balls, balls) << "the press that selected fires nothing";
  Seconds(0.41f);
  EXPECT_EQ(pc->transform()->position(), target->transform()->position());
  EXPECT_TRUE(BallLauncher::CanFire);
  // The points within 12 m of the new one are shown, the others hidden.
  for (TeleportPoint* p : engine::FindObjectsOfType<TeleportPoint>()) {
    if (p == target) continue;
    const bool within = Vector3::Distance(p->transform()->position(), target->transform()->position()) <= 12.0f;
    EXPECT_EQ(p->IsShown(), within) << p->gameObject()->name();
  }
  // Idling there brings an ambush zombie on the ground, 4 m ahead of the head.
  ASSERT_TRUE(target->AmbushCountdownCo.IsRunning());
  for (int i = 0; i < 120 * 72 && engine::FindObjectsOfType<AmbushZombie_AI>().empty(); ++i) Frames(1);
  auto zombies = engine::FindObjectsOfType<AmbushZombie_AI>();
  ASSERT_EQ(zombies.size(), 1u);
  EXPECT_NEAR(zombies[0]->transform()->position().y, 0.0f, 1e-3f);
  EXPECT_NEAR(Vector3::Distance(zombies[0]->transform()->position() * 1.0f,
                                target->transform()->position() + Vector3{0, -1.27f, 0}),
              4.0f, 1e-3f);
}

}  // namespace
}  // namespace game::test
