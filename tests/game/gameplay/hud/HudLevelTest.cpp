// The displays in the real scenes, from boot: the score board's clamps, the
// level clock's label and the boot scene's mirror bound to it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/hud/timer.h"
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

}  // namespace
}  // namespace game::test
