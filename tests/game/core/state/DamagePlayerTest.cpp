// DamagePlayer: the one way the player is hurt.
#include <gtest/gtest.h>

#include <climits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/effects/CamFX_Damage.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/hud/BallLivesWarningManager.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::LogLevel;

// Sends hits through DataStorage::DamagePlayer and reads the outcome from the counters, the queued
// warnings, the rig's audio source and the log. MakeScene builds the objects around the game state
// first and the game state last; the tests then call DamagePlayer directly and run no frames, so
// what they check happens inside the call. A hit larger than the lives left is a loss and leaves
// both counters alone, a negative count is refused with a log warning, and other hits are
// subtracted.
class DamagePlayerTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
  }
  // Passing false leaves out the TeleportWinObserver that a loss looks for. Tests that set no
  // counters start from 3 lives and 25 balls.
  void MakeScene(bool withObserver = true) {
    if (withObserver) engine::GameObject::Create("TeleportEnd")->AddComponent<TeleportWinObserver>();
    warnings = engine::GameObject::Create("Warnings")->AddComponent<BallLivesWarningManager>();
    auto* rig = engine::GameObject::Create("PlayerController");
    source = rig->AddComponent<engine::AudioSource>();
    // Built inactive so that the Effects list is filled in before SetActive(true) creates the
    // components.
    auto* fxObject = test::MakeInactive("Effects");
    damage = fxObject->AddComponent<CamFX_Damage>();
    auto* fx = fxObject->AddComponent<CameraEffects>();
    fx->Effects = {nullptr, nullptr, engine::Handle<CameraEffect>(damage)};
    fxObject->SetActive(true);
    ds = engine::GameObject::Create("GameState")->AddComponent<DataStorage>();
    ds->PlayerController_AudSource = source;
  }
  // A flash is seen through the error line CamFX_Damage logs when asked to play, counted since the
  // last log->Clear().
  int Flashes() const { return log->Count(LogLevel::Error, "CamFX_Damage: Attempting to play effect"); }

  DataStorage* ds = nullptr;
  BallLivesWarningManager* warnings = nullptr;
  engine::AudioSource* source = nullptr;
  CamFX_Damage* damage = nullptr;
};

// Losing the last life is survived: 1 - 1 leaves 0 and queues a warning. The next hit loses
// because 1 is more than 0, and it takes nothing, so Balls stays at 10 - 3 = 7.
TEST_F(DamagePlayerTest, LastLifeWarnsThenNextHitLoses) {
  MakeScene();
  ds->Lives = 1;
  ds->Balls = 10;
  ds->DamagePlayer(1, 3, true, false, false);
  EXPECT_EQ(ds->Lives, 0);
  EXPECT_EQ(ds->Balls, 7);
  ASSERT_EQ(warnings->m_LivesQueue.size(), 1u);
  EXPECT_EQ(warnings->m_LivesQueue[0], (Warning{WarningType::LIVES, 1}));

  log->Clear();
  ds->DamagePlayer(1, 3, true, false, false);
  EXPECT_EQ(log->Count(LogLevel::Info, "HandleLose LIVES"), 1);
  EXPECT_EQ(ds->Lives, 0);
  EXPECT_EQ(ds->Balls, 7);
  EXPECT_EQ(warnings->m_LivesQueue.size(), 1u);
  EXPECT_EQ(Flashes(), 1) << "only the lose sequence's own flash: the hit that loses shows none";
}

// A warning is queued when 1 or 0 lives remain: 3 - 1 = 2 is silent, 3 - 2 = 1 queues 2, and 3 - 3
// = 0 queues 1.
TEST_F(DamagePlayerTest, WarningValueIsLivesLeftPlusOne) {
  struct Case {
    int lives;
    int lost;
    bool warns;
    int value;
  };
  for (Case c :
       {Case{3, 1, false, 0}, Case{2, 1, true, 2}, Case{1, 1, true, 1}, Case{3, 2, true, 2}, Case{3, 3, true, 1}}) {
    MakeScene();
    ds->Lives = c.lives;
    ds->DamagePlayer(c.lost, 0);
    EXPECT_EQ(ds->Lives, c.lives - c.lost);
    ASSERT_EQ(warnings->m_LivesQueue.size(), c.warns ? 1u : 0u) << c.lives << " - " << c.lost;
    if (c.warns) {
      EXPECT_EQ(warnings->m_LivesQueue[0].Value, c.value);
    }
    // Empties the scene so that the next case does not add a second game state. It walks a copy
    // because destroying objects changes the world's own list.
    for (auto* go : std::vector<engine::GameObject*>(engine::World::Current().allObjects()))
      if (!go->transform()->parent()) engine::World::Current().DestroyImmediate(go);
  }
}

// The first flag asks for the flash and the second for the hurt sound. Two lives remain, one too
// many for a warning.
TEST_F(DamagePlayerTest, HumanFigureHitOnlyFlashes) {
  MakeScene();
  ds->DamagePlayer(1, 0, true, false, false);
  EXPECT_EQ(ds->Lives, 2);
  EXPECT_EQ(ds->Balls, 25);
  EXPECT_TRUE(warnings->m_LivesQueue.empty());
  EXPECT_EQ(Flashes(), 1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(DamagePlayerTest, BallsMayGoBelowZero) {
  MakeScene();
  ds->Balls = 1;
  ds->DamagePlayer(1, 3);
  EXPECT_EQ(ds->Balls, -2);
}

// A scripted call may send any int: counts at int's edges neither wrap nor heal.
TEST_F(DamagePlayerTest, ExtremeCountsSaturateOrAreRefused) {
  struct Case {
    int lives, balls, lost, ballsLost;
    int livesAfter, ballsAfter;
    bool loses, warned;
  };
  // INT_MIN + 2 - 3 would fall one below INT_MIN and is held there, while 25 - INT_MAX =
  // -2147483622 still fits and is stored exactly.
  const Case cases[] = {
      {3, 25, INT_MAX, 0, 3, 25, true, false},           // more than every life: the LIVES loss, nothing else
      {3, 25, -1, 0, 3, 25, false, true},                // a negative life count would heal
      {3, 25, INT_MIN, 0, 3, 25, false, true},           // ... and at int's bottom wrap round into a loss
      {3, 25, 0, -5, 3, 25, false, true},                // negative balls would add balls
      {3, INT_MIN + 2, 1, 3, 2, INT_MIN, false, false},  // no lower bound for balls, but no wrap
      {3, 25, 1, INT_MAX, 2, 25 - INT_MAX, false, false},
  };
  for (const Case& c : cases) {
    MakeScene();
    log->Clear();
    ds->Lives = c.lives;
    ds->Balls = c.balls;
    ds->DamagePlayer(c.lost, c.ballsLost);
    EXPECT_EQ(ds->Lives, c.livesAfter) << c.lost << ", " << c.ballsLost;
    EXPECT_EQ(ds->Balls, c.ballsAfter) << c.lost << ", " << c.ballsLost;
    EXPECT_EQ(log->Count(LogLevel::Info, "HandleLose LIVES"), c.loses ? 1 : 0) << c.lost << ", " << c.ballsLost;
    EXPECT_EQ(log->Count(LogLevel::Warning, "must be 0 or more"), c.warned ? 1 : 0) << c.lost << ", " << c.ballsLost;
    for (auto* go : std::vector<engine::GameObject*>(engine::World::Current().allObjects()))
      if (!go->transform()->parent()) engine::World::Current().DestroyImmediate(go);
  }
}

TEST_F(DamagePlayerTest, HurtSoundPlaysOnTheRigSource) {
  MakeScene();
  // 800 samples at 8000 Hz last 0.1 s, and no frame is run, so the clip is still playing when
  // checked.
  ds->SFX_Player_Damage = {engine::AudioClip::FromSamples("hurt", 1, 8000, std::vector<int16_t>(800, 100))};
  ds->DamagePlayer(1, 3, false, true, false);
  EXPECT_TRUE(source->isPlaying());
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name(), "hurt");
}

// A missing sound costs a log warning and does not cancel the hit: 3 - 1 = 2 lives.
TEST_F(DamagePlayerTest, EmptyHurtListPlaysNothing) {
  MakeScene();
  ds->DamagePlayer(1, 3, false, true, false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(ds->Lives, 2);
  EXPECT_EQ(log->Count(LogLevel::Warning, "SFX_Player_Damage is empty"), 1);
}

TEST_F(DamagePlayerTest, LossWithoutObserverLogsErrorInsteadOfCrashing) {
  MakeScene(false);
  ds->Lives = 0;
  ds->DamagePlayer(1, 3, true, true, true);
  EXPECT_EQ(log->Count(LogLevel::Error, "no TeleportWinObserver"), 1);
  EXPECT_EQ(ds->Lives, 0);
  EXPECT_EQ(ds->Balls, 25);
}

}  // namespace
}  // namespace game
