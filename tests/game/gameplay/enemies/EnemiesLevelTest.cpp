// The level's traps, driven from boot: a trap point selected while looking
// at its spawn points sends a zombie from each one in view (with the chance
// at 0), each landing on the trap's floor and hurting once; looking away
// sends none; the ending's reset (the zombies' own swipe starting the LIVES
// loss) and the full reset leave no zombie behind, a dead one included; the
// game scene holds no procedural teleport layout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/xr/XrSystem.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/enemies/AmbushZombie_AI.h"
#include "game/gameplay/teleport/TeleporterManagement.h"
#include "game/gameplay/teleport/TrapTeleportHandler.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "tests/game/core/support/Opening.h"
#include "tests/game/gameplay/support/GameSceneFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

class EnemiesLevelTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlayThroughOpening());
    TakeLiveGame();
  }

  /// From Teleport_07, selects the trap Teleport_08 with the head at that yaw;
  /// returns how many of its spawn points were in view at the press.
  int SelectTrap(float headYaw, int chance) {
    PointNamed("Teleport_07")->TeleportToThis(PlayerController::RotationType::RotDefault, false);
    Frames(2);
    TeleportPoint* trap = PointNamed("Teleport_08");
    EXPECT_TRUE(trap->IsShown());
    auto* handler = trap->GetComponent<TrapTeleportHandler>();
    handler->ambushChance = chance;
    devices().SetHeadRotation(engine::Quaternion::Euler(0, headYaw, 0));
    AimAt(trap->transform()->position() + Vector3{0, -0.6f, 0});
    const Vector3 f = pc->E()->forward();
    int inView = 0;
    for (auto& s : handler->SpawnPoints)
      if (Vector3::Dot(f, (s->position() - trap->transform()->position()).normalized()) > handler->ViewThreshold)
        ++inView;
    Hold(true);
    Frames(1);
    Hold(false);
    EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), trap);
    return inView;
  }

  std::vector<AmbushZombie_AI*> Zombies() const { return engine::FindObjectsOfType<AmbushZombie_AI>(); }
};

TEST_F(EnemiesLevelTest, ATrapSendsAZombieFromEachSpawnPointInViewAndEachHurtsOnce) {
  const int inView = SelectTrap(180, 0);
  ASSERT_GE(inView, 2);
  auto zombies = Zombies();
  ASSERT_EQ(static_cast<int>(zombies.size()), inView);
  std::vector<engine::Handle<AmbushZombie_AI>> hs(zombies.begin(), zombies.end());
  std::vector<bool> landed(hs.size(), false);
  for (int i = 0; i < 6 * 72; ++i) {
    Frames(1);
    for (size_t k = 0; k < hs.size(); ++k)
      if (AmbushZombie_AI* z = hs[k].get(); z && !landed[k] && z->m_animator->GetBool("PlayerInRange") &&
                                            z->m_animator->GetBool("NearGround") &&
                                            z->m_animator->GetCurrentStateInfo(0).IsName("Landing")) {
        landed[k] = true;
        EXPECT_NEAR(z->transform()->position().y, 0.0f, 0.01f) << "on the trap's floor";
      }
  }
  for (size_t k = 0; k < hs.size(); ++k) EXPECT_TRUE(landed[k]) << k;
  Seconds(6.0f);
  EXPECT_EQ(ds->Lives, 3 - inView);
  EXPECT_EQ(ds->Balls, 25 - 3 * inView);
  EXPECT_TRUE(Zombies().empty()) << "they leapt away";
}

TEST_F(EnemiesLevelTest, LookingAwayFromEverySpawnPointSpringsNone) {
  EXPECT_EQ(SelectTrap(270, 0), 0);
  Seconds(3.0f);
  EXPECT_TRUE(Zombies().empty());
}

TEST_F(EnemiesLevelTest, TheEndingsResetAndTheFullResetLeaveNoZombieBehind) {
  ASSERT_GE(SelectTrap(180, 0), 2);
  Seconds(0.5f);
  engine::Collision c;
  Zombies()[0]->OnVulnerableSpotHit(nullptr, c);  // a dead one stays until the player moves on
  ds->Lives = 0;                                  // the next swipe starts the LIVES loss
  for (int i = 0; i < 10 * 72 && !TeleportWinObserver::PlayingEndAnimation; ++i) Frames(1);
  ASSERT_TRUE(TeleportWinObserver::PlayingEndAnimation);
  for (int i = 0; i < 20 * 72 && TeleportWinObserver::PlayingEndAnimation; ++i) Frames(1);
  ASSERT_FALSE(TeleportWinObserver::PlayingEndAnimation);
  Seconds(TeleportWinObserver::kResetDelaySeconds + 0.1f);  // the reset follows the end view
  EXPECT_TRUE(Zombies().empty());
  EXPECT_EQ(ds->Lives, 3);

  // The ending recalibrated the view: one spawn point in view is enough here.
  ASSERT_GE(SelectTrap(180, 0), 1);
  Seconds(0.5f);
  Zombies()[0]->OnVulnerableSpotHit(nullptr, c);
  engine::FindObjectOfType<NestedTowerHandler>()->DelayReset();
  Seconds(2.0f);
  EXPECT_TRUE(Zombies().empty());
}

TEST_F(EnemiesLevelTest, TheGameSceneHoldsNoProceduralLayoutAndOneStartPoint) {
  EXPECT_TRUE(engine::FindObjectsOfType<TeleporterManagement>(true).empty());
  int starts = 0;
  for (auto* p : engine::FindObjectsOfType<TeleportPoint>(true)) starts += p->gameObject()->name() == "TeleportStart";
  EXPECT_EQ(starts, 1);
  ASSERT_EQ(manifest["traps"].size(), 2u);
  for (const auto& t : manifest["traps"]) {
    EXPECT_NEAR(t["position"][1].get<float>(), 1.27f, 1e-4f) << "a ground-level point";
    EXPECT_GE(t["spawnPoints"].size(), 3u);
    EXPECT_LE(t["spawnPoints"].size(), 4u);
    for (const auto& s : t["spawnPoints"]) {
      const float dx = s["position"][0].get<float>() - t["position"][0].get<float>();
      const float dz = s["position"][2].get<float>() - t["position"][2].get<float>();
      const float d = std::sqrt(dx * dx + dz * dz);
      EXPECT_GE(d, 6.0f);
      EXPECT_LE(d, 10.0f);
    }
  }
}

}  // namespace
}  // namespace game::test
