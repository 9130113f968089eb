// The score board, the loss-reason display and the coin text on a bare world
// with a game state authored in code.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/hud/LossConditions.h"
#include "game/gameplay/hud/ScoreboardHandler.h"
#include "game/gameplay/hud/TempCoinDisplay.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

// Builds a score board whose three counters are wired by hand, then changes the game state and
// reads the texts one frame later. The state is created by each test rather than in SetUp, so a
// test can also watch the board run without one. The loss display and the coin text use objects of
// their own and leave the board alone.
class ScoreboardTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    engine::GameObject* go = engine::GameObject::Create("ScoreBoardCanvas");
    board = go->AddComponent<ScoreboardHandler>();
    board->Counter_BadGuy = Text("Counter_BadGuy", "authored");
    board->Counter_Balls = Text("Counter_Balls", "authored");
    board->Counter_Lives = Text("Counter_Lives", "authored");
  }
  // Each label starts with a text the board would not write, so an untouched label can be told
  // from one showing zero.
  static engine::ui::Text* Text(const char* name, const char* text) {
    auto* t = engine::GameObject::Create(name)->AddComponent<engine::ui::Text>();
    t->text = text;
    return t;
  }
  // Call it once the test wants a live state; until then the board has nothing to read.
  DataStorage* State() {
    DataStorage* ds = MakeState();
    ds->gameObject()->SetActive(true);
    return ds;
  }
  ScoreboardHandler* board = nullptr;
};

TEST_F(ScoreboardTest, ShowsTheStateClampedToTheBoardsRanges) {
  DataStorage* ds = State();
  struct Case {
    int down, balls, lives;
    const char *downText, *ballsText, *livesText;
  };
  // The fallen count is held to 0..97, balls to 0..99 and lives to 0..5. Rows go past both ends
  // and also sit on them: 98 and 97 both read 97/97, while -2 reads 0/97.
  const Case cases[] = {{98, -1, 7, "97/97", "0", "5/5"},
                        {97, 0, 5, "97/97", "0", "5/5"},
                        {0, 120, 3, "0/97", "99", "3/5"},
                        {-2, 99, -1, "0/97", "99", "0/5"},
                        {42, 25, 0, "42/97", "25", "0/5"}};
  for (const Case& c : cases) {
    ds->badGuysCountedRemaining = c.down;
    ds->Balls = c.balls;
    ds->Lives = c.lives;
    Frames(1);
    EXPECT_EQ(board->Counter_BadGuy.get()->text, c.downText) << c.down;
    EXPECT_EQ(board->Counter_Balls.get()->text, c.ballsText) << c.balls;
    EXPECT_EQ(board->Counter_Lives.get()->text, c.livesText) << c.lives;
  }
}

TEST_F(ScoreboardTest, WaitsForTheGameStateAndThenFollowsIt) {
  // Five frames without a state must leave the authored text alone instead of writing zeros.
  Frames(5);
  EXPECT_EQ(board->Counter_Balls.get()->text, "authored");
  DataStorage* ds = State();
  Frames(1);
  // 25 balls and 3 lives are the state's own starting values; the test has set nothing yet.
  EXPECT_EQ(board->Counter_Balls.get()->text, "25");
  EXPECT_EQ(board->Counter_Lives.get()->text, "3/5");
  ds->Balls = 24;
  Frames(1);
  EXPECT_EQ(board->Counter_Balls.get()->text, "24");
}

TEST_F(ScoreboardTest, TheLossReasonSwitchesOnItsObjectOnly) {
  struct Case {
    TeleportWinObserver::LoseCondition condition;
    bool balls, lives, time;
  };
  const Case cases[] = {{TeleportWinObserver::LoseCondition::TIMEOUT, false, false, true},
                        {TeleportWinObserver::LoseCondition::BALLS, true, false, false},
                        {TeleportWinObserver::LoseCondition::LIVES, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.condition));
    // A new display for each condition, so no object switched on in an earlier round can affect
    // this one.
    auto* lose = engine::GameObject::Create("LoseScene")->AddComponent<LossConditions>();
    engine::GameObject* objects[3];
    const char* names[3] = {"OutOfBalls", "OutOfLives", "OutOfTime"};
    for (int i = 0; i < 3; ++i) {
      objects[i] = engine::GameObject::Create(names[i], lose->transform());
      // All three start switched off, so the checks show which one the call switches on. They do
      // not show that it would switch off one already on.
      objects[i]->SetActive(false);
    }
    lose->OutOfBallsOBJ = objects[0];
    lose->OutOfLivesOBJ = objects[1];
    lose->OutOfTimeOBJ = objects[2];
    lose->SetLossCondition(c.condition);
    // activeSelf reads the object's own flag, so the result does not depend on its parents.
    EXPECT_EQ(objects[0]->activeSelf(), c.balls);
    EXPECT_EQ(objects[1]->activeSelf(), c.lives);
    EXPECT_EQ(objects[2]->activeSelf(), c.time);
  }
  // None of the three objects is assigned here, and the call only has to return.
  auto* empty = engine::GameObject::Create("Unauthored")->AddComponent<LossConditions>();
  empty->SetLossCondition(TeleportWinObserver::LoseCondition::BALLS);  // nothing to show: no crash
}

TEST_F(ScoreboardTest, TheCoinTextShowsTheCoins) {
  engine::GameObject* go = engine::GameObject::Create("Coins");
  auto* mesh = go->AddComponent<engine::render::TextMesh>();
  // The test makes no link to the mesh; the display has to find the TextMesh on its own object.
  go->AddComponent<TempCoinDisplay>();
  DataStorage* ds = State();
  ds->Coins = 7;
  Frames(1);
  EXPECT_EQ(mesh->text, "Coins: < 7 >");
}

}  // namespace
}  // namespace game::test
