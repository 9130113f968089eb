// The game state: creation (speed, colour tables, authored values), the
// knocked-down recount and the win flag, the rotation blocker.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/Design_Constants.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::LogLevel;

// Checks what a DataStorage settles at creation and what it recomputes as frames pass. Creation
// clamps the speed step, derives the launch speed from it, publishes the colour tables to
// Design_Constants and lists the zombies already in the scene, so fields and figures must be in
// place before MakeState activates the object. After that, a recount every fourth frame drives
// GameWon. DataStorage::instance is shared, so loops that build one state per case destroy it
// before the next.
class DataStorageTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
  }
  /// A game state with the given authored step, created at once.
  DataStorage* MakeState(int step = 2, float velocity = 8.6f) {
    auto* go = test::MakeInactive("GameState");
    auto* ds = go->AddComponent<DataStorage>();
    ds->currentSpeedIterator = step;
    ds->Ball_Velocity = velocity;
    go->SetActive(true);
    return ds;
  }
  // Name, tutorial token and active state are what a test varies to decide whether the game state
  // lists and counts a figure.
  CharacterBehavior* MakeFigure(const std::string& name, bool tutorial = false, bool active = true) {
    auto* go = engine::GameObject::Create(name);
    auto* c = go->AddComponent<CharacterBehavior>();
    c->m_tutorialToken = tutorial;
    if (!active) go->SetActive(false);
    return c;
  }
};

TEST_F(DataStorageTest, LaunchSpeedOfEachStep) {
  struct Case {
    int step;
    float speed;
  };
  // Steps set by code outside the table read its nearest end.
  for (Case c : {Case{0, 5.96f}, Case{1, 8.6f}, Case{2, 15.2f}, Case{3, 21.8f}, Case{-1, 5.96f}, Case{7, 21.8f}}) {
    DataStorage* ds = MakeState(2);
    ds->currentSpeedIterator = c.step;
    ds->SetBallVelocity();
    EXPECT_FLOAT_EQ(ds->Ball_Velocity, c.speed) << "step " << c.step;
    engine::World::Current().DestroyImmediate(ds->gameObject());
  }
  EXPECT_FLOAT_EQ(DataStorage::CalculateVelocityFromPercent(40.0f), 15.2f);
}

TEST_F(DataStorageTest, CreationReplacesAuthoredVelocityWithStepSpeed) {
  DataStorage* ds = MakeState(2, 99.0f);
  EXPECT_FLOAT_EQ(ds->Ball_Velocity, 15.2f);
  EXPECT_EQ(DataStorage::instance.get().get(), ds);
}

TEST_F(DataStorageTest, SecondGameStateDestroysItsObjectAndFirstStays) {
  DataStorage* first = MakeState();
  auto* second = engine::GameObject::Create("Second");
  second->AddComponent<DataStorage>();
  engine::Handle<engine::GameObject> h(second);
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_EQ(DataStorage::instance.get().get(), first);
}

// Creation corrects the field itself and warns once: 4 and 17 both become 3, the last of the four
// steps.
TEST_F(DataStorageTest, OutOfRangeStepIsClampedWithWarning) {
  struct Case {
    int authored;
    int expected;
  };
  for (Case c : {Case{-1, 0}, Case{4, 3}, Case{17, 3}}) {
    log->Clear();
    DataStorage* ds = MakeState(c.authored);
    EXPECT_EQ(ds->currentSpeedIterator, c.expected) << c.authored;
    EXPECT_EQ(log->Count(LogLevel::Warning, "currentSpeedIterator"), 1) << c.authored;
    // A state left behind would make the next case's state the second one, whose object gets
    // destroyed.
    DataStorage::instance = engine::Handle<DataStorage>();
    engine::World::Current().DestroyImmediate(ds->gameObject());
  }
}

TEST_F(DataStorageTest, ColourTablesArePublishedByReferenceAndShortOnesPadded) {
  auto* go = test::MakeInactive("GameState");
  auto* ds = go->AddComponent<DataStorage>();
  // Two colours for four steps: entries 2 and 3 are filled with white, and an index past the
  // table, such as 7, also reads as white.
  ds->BALL_VELOCITY_COLORS = MakeColorTable({engine::Color::red(), engine::Color::green()});
  go->SetActive(true);
  EXPECT_EQ(log->Count(LogLevel::Warning, "BALL_VELOCITY_COLORS"), 1);
  ASSERT_EQ(ds->BALL_VELOCITY_COLORS->size(), 4u);
  EXPECT_EQ((*ds->BALL_VELOCITY_COLORS)[3], engine::Color::white());
  // The same object: an edit through the game state reaches the constants.
  EXPECT_EQ(Design_Constants::BALL_VELOCITY_COLORS.get(), ds->BALL_VELOCITY_COLORS);
  (*ds->BALL_VELOCITY_COLORS)[0] = engine::Color::blue();
  EXPECT_EQ(ColorAt(Design_Constants::BALL_VELOCITY_COLORS, 0), engine::Color::blue());
  EXPECT_EQ(Design_Constants::BALL_VELOCITY_RIMCOLORS.get(), ds->BALL_VELOCITY_RIM_COLORS);
  EXPECT_EQ(ColorAt(Design_Constants::BALL_VELOCITY_COLORS, 7), engine::Color::white());
}

// The figures come before MakeState because the list is taken at creation: 80 zombies and the
// tutorial one give 81, the human is left out, and the inactive one stays unlisted even after it
// wakes.
TEST_F(DataStorageTest, WinFlagAtEightyCountedZombies) {
  std::vector<CharacterBehavior*> zombies;
  for (int i = 0; i < 80; ++i) zombies.push_back(MakeFigure("Zombie_" + std::to_string(i)));
  CharacterBehavior* tutorial = MakeFigure("TutZOMBIE", true);
  CharacterBehavior* human = MakeFigure("Human_Male");
  CharacterBehavior* sleeping = MakeFigure("zombie_sleeping", false, false);
  DataStorage* ds = MakeState();
  EXPECT_EQ(ds->zombiesInScene.size(), 81u);  // the tutorial zombie is listed, never counted

  for (int i = 0; i < 79; ++i) zombies[static_cast<size_t>(i)]->m_knockedDown = true;
  tutorial->m_knockedDown = human->m_knockedDown = true;
  sleeping->gameObject()->SetActive(true);
  sleeping->m_knockedDown = true;
  // Four frames reach one recount, which sees 79 and passes over the knocked-down tutorial, human
  // and late figures.
  Frames(4);
  EXPECT_EQ(ds->badGuysCountedRemaining, 79);
  EXPECT_FALSE(ds->GameWon);

  zombies[79]->m_knockedDown = true;
  Frames(3);
  EXPECT_FALSE(ds->GameWon) << "counted only by the next recount";
  Frames(1);
  EXPECT_EQ(ds->badGuysCountedRemaining, 80);
  EXPECT_TRUE(ds->GameWon);

  // The flag is not latched: the next recount finds 79 and takes the win back.
  zombies[0]->m_knockedDown = false;  // the reset stands figures up again
  Frames(4);
  EXPECT_FALSE(ds->GameWon);
}

TEST_F(DataStorageTest, FirstRecountInFourthFrame) {
  CharacterBehavior* z = MakeFigure("Zombie");
  DataStorage* ds = MakeState();
  z->m_knockedDown = true;
  Frames(3);
  EXPECT_EQ(ds->badGuysCountedRemaining, 0);
  Frames(1);
  EXPECT_EQ(ds->badGuysCountedRemaining, 1);
}

TEST_F(DataStorageTest, MaximaFollowRemainingCounters) {
  DataStorage* ds = MakeState();
  ds->BadGuysRemaining = 12;
  ds->GoodGuysRemaining = 3;
  // This frame lets the maximum take in 12; without it the counter would drop to 5 before any
  // frame had seen the higher value.
  Frames(1);
  ds->BadGuysRemaining = 5;
  Frames(1);
  EXPECT_EQ(ds->BadGuysMaxValue, 12);
  EXPECT_EQ(ds->GoodGuysMaxValue, 3);
}

// The second call, at 1.0 s, does not restart the wait: turning is still blocked at 1.45 s and
// allowed at 1.55 s, counted from the first call.
TEST_F(DataStorageTest, RotationBlockerCalledTwiceAllowsTurningAfterFirstWait) {
  DataStorage* ds = MakeState();
  TeleportPoint::PostReset_CanRotate = false;
  ds->PostResetRotationBlocker();
  Seconds(1.0f);
  ds->PostResetRotationBlocker();
  Seconds(0.45f);
  EXPECT_FALSE(TeleportPoint::PostReset_CanRotate.get());
  Seconds(0.1f);
  EXPECT_TRUE(TeleportPoint::PostReset_CanRotate.get());
}

}  // namespace
}  // namespace game
