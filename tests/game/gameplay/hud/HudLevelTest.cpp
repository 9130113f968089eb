// The displays in the real scenes, from boot: the score board's clamps, the
// level clock's label and the boot scene's mirror bound to it, and the
// warnings that both level resets clear.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/hud/BallLivesWarningManager.h"
#include "game/gameplay/hud/timer.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "tests/game/core/support/Opening.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

class HudLevelTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    ASSERT_NE(engine::SceneManager::LoadScene(0), nullptr);
    // From boot through the opening (skipped) into play.
    ASSERT_TRUE(PlayThroughOpening());
    ASSERT_TRUE(DataStorage::SPLASHES_DONE);
    ds = DataStorage::instance.get().get();
    ASSERT_NE(ds, nullptr);
    Frames(2);
  }
  static std::string TextOf(const char* object) {
    engine::GameObject* go = engine::GameObject::Find(object);
    auto* t = go ? go->GetComponent<engine::ui::Text>() : nullptr;
    return t ? t->text : "<no " + std::string(object) + ">";
  }
  DataStorage* ds = nullptr;
};

TEST_F(HudLevelTest, TheScoreBoardClampsWhatTheGameStateHolds) {
  struct Case {
    int down, balls, lives;
    const char *downText, *ballsText, *livesText;
  };
  const Case cases[] = {{98, -1, 7, "97/97", "0", "5/5"}, {0, 25, 3, "0/97", "25", "3/5"}, {12, 120, 5, "12/97", "99", "5/5"}};
  for (const Case& c : cases) {
    ds->badGuysCountedRemaining = c.down;
    ds->Balls = c.balls;
    ds->Lives = c.lives;
    // The game state recounts the fallen zombies every fourth frame; the next
    // recount is kept away so the board shows the value set here.
    ds->updateIteration = 4;
    Frames(1);
    EXPECT_EQ(TextOf("Counter_BadGuy"), c.downText);
    EXPECT_EQ(TextOf("Counter_Balls"), c.ballsText);
    EXPECT_EQ(TextOf("Counter_Lives"), c.livesText);
  }
}

TEST_F(HudLevelTest, TheBootClockMirrorsTheLevelClock) {
  engine::GameObject* level = engine::GameObject::Find("LevelClock");
  engine::GameObject* boot = engine::GameObject::Find("Timer");
  ASSERT_TRUE(level && boot);
  ASSERT_TRUE(boot->activeInHierarchy());
  timer* counting = level->GetComponent<timer>();
  timer* mirror = boot->GetComponent<timer>();
  EXPECT_EQ(mirror->mainTimer.get(), counting);
  Seconds(2);
  EXPECT_LT(counting->seconds, 58.0f);
  Frames(1);
  EXPECT_NEAR(mirror->seconds, counting->seconds, 1.5f / 72);
  EXPECT_EQ(TextOf("TimerLabel"), timer::Label(counting->minutes, counting->seconds));
}

// Warnings queued before a reset counted balls and lives that the reset has
// refilled: none of them may float up afterwards. The counter already on show
// finishes its float; nothing comes after it.
class HudResetTest : public HudLevelTest {
 protected:
  void ExpectResetClearsTheWarnings(const std::function<void(NestedTowerHandler*)>& reset, float resetTakes) {
    auto* handler = engine::FindObjectOfType<NestedTowerHandler>();
    auto* warnings = engine::FindObjectOfType<BallLivesWarningManager>();
    ASSERT_TRUE(handler && warnings);
    for (int left : {3, 2, 1}) warnings->IssueWarning(WarningType::BALLS, left);
    for (int left : {2, 1}) warnings->IssueWarning(WarningType::LIVES, left);
    Frames(10);
    ASSERT_FALSE(warnings->m_BallCounterReady);  // "2 left" floats up
    reset(handler);
    Seconds(resetTakes);
    EXPECT_EQ(ds->Balls, 25);
    EXPECT_EQ(ds->Lives, 3);
    EXPECT_TRUE(warnings->m_ballsQueue.empty());
    EXPECT_TRUE(warnings->m_LivesQueue.empty());
    int placements = 0;
    bool ballsReady = warnings->m_BallCounterReady, livesReady = warnings->m_LivesCounterReady;
    for (int frame = 0; frame < 72 * 6; ++frame) {
      Frames(1);
      placements += (ballsReady && !warnings->m_BallCounterReady) + (livesReady && !warnings->m_LivesCounterReady);
      ballsReady = warnings->m_BallCounterReady;
      livesReady = warnings->m_LivesCounterReady;
    }
    EXPECT_EQ(placements, 0);
    EXPECT_TRUE(ballsReady && livesReady);
  }
};

TEST_F(HudResetTest, TheEndingsResetClearsTheWarningQueues) {
  ExpectResetClearsTheWarnings([](NestedTowerHandler* h) { h->ResetBlocksUI(false); }, 0.0f);
}

TEST_F(HudResetTest, TheFullResetClearsTheWarningQueues) {
  ExpectResetClearsTheWarnings([](NestedTowerHandler* h) { h->DelayReset(); }, 0.35f);
}

}  // namespace
}  // namespace game::test
