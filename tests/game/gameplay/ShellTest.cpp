// The gameplay shells: the gates' start values, the warning queues and the
// teleport announcement order that the player core relies on.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/CoreTypes.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/balls/BallLauncher.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/hud/BallLivesWarningManager.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"
#include "tests/support/WorldFixture.h"

namespace game::test {
namespace {

// Checks gameplay components one at a time in a bare world, with the input and gameplay types
// registered but no player controller in the scene. The gates are static members shared by the
// whole world, so they are read before anything in the test has written them. Warnings and
// teleports are driven by direct calls, not by stepping frames. Results are read back from the
// components' own fields, from an event subscriber or from the captured log.
class ShellTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterInputTypes();
    RegisterGameplayTypes();
  }
};

TEST_F(ShellTest, GatesStartAsTheLevelExpects) {
  EXPECT_TRUE(BallLauncher::CanFire);
  EXPECT_FALSE(BallLauncher::BallShotThisFrame);
  EXPECT_FALSE(TutorialCardMenu::ShowingTutorialCard);
  EXPECT_TRUE(TutorialCardMenu::CanShowTutorialCard);
  EXPECT_FALSE(TutorialCardMenu::closedThisFrame);
  EXPECT_FALSE(TeleportPoint::PointingAtTeleporter);
  EXPECT_TRUE(TeleportPoint::PostReset_CanRotate);
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), nullptr);
  EXPECT_FALSE(TeleportWinObserver::PlayingEndAnimation);
  CharacterBehavior figure;
  EXPECT_FALSE(figure.m_knockedDown);
  EXPECT_FALSE(figure.m_tutorialToken);
  // -1 matches no shooter: the player's balls carry 0 and the opponent's carry 1.
  EXPECT_EQ(figure.lastBallPlayerID, -1);
}

TEST_F(ShellTest, GatesAreFreshInEveryWorld) {
  // Both gates are set to the opposite of their start value, so a value carried over from the old
  // world would fail the checks below.
  BallLauncher::CanFire = false;
  TeleportPoint::PostReset_CanRotate = false;
  // The reset destroys the old world before the next one is built. Assigning the new world
  // directly would construct it while the old one still existed.
  world.reset();
  world = std::make_unique<engine::World>();
  EXPECT_TRUE(BallLauncher::CanFire);
  EXPECT_TRUE(TeleportPoint::PostReset_CanRotate);
}

TEST_F(ShellTest, WarningsQueueByKindOldestFirst) {
  auto* m = engine::GameObject::Create("Warnings")->AddComponent<BallLivesWarningManager>();
  m->IssueWarning(WarningType::BALLS, 3);
  m->IssueWarning(WarningType::LIVES, 2);
  m->IssueWarning(WarningType::BALLS, 2);
  m->IssueWarning(static_cast<WarningType>(7), 1);  // no such kind: ignored
  // Whole queues are compared, so an entry for kind 7 would fail here or on the next line. The
  // LIVES warning issued between the two BALLS warnings does not disturb their order: 3, then 2.
  EXPECT_EQ(m->m_ballsQueue, (std::vector<Warning>{{WarningType::BALLS, 3}, {WarningType::BALLS, 2}}));
  EXPECT_EQ(m->m_LivesQueue, (std::vector<Warning>{{WarningType::LIVES, 2}}));
}

TEST_F(ShellTest, HandleLoseNamesTheCondition) {
  auto* o = engine::GameObject::Create("TeleportEnd")->AddComponent<TeleportWinObserver>();
  o->HandleLose(TeleportWinObserver::LoseCondition::LIVES);
  EXPECT_EQ(log->Count(engine::LogLevel::Info, "TeleportWinObserver: HandleLose LIVES"), 1);
}

TEST_F(ShellTest, TeleportToThisAnnouncesBeforeLastTeleportChanges) {
  auto* a = engine::GameObject::Create("TeleportStart")->AddComponent<TeleportPoint>();
  auto* b = engine::GameObject::Create("TeleportB")->AddComponent<TeleportPoint>();
  std::vector<std::pair<TeleportPoint*, TeleportPoint*>> seen;  // (announced, LastTeleport during the raise)
  // Subscribed before the first teleport, so both raises are recorded. The handler reads
  // LastTeleport while the raise is still running, which shows the point being left, not the one
  // being entered.
  TeleportPoint::OnTeleported->Subscribe([&](TeleportPoint* p) {
    seen.push_back({p, TeleportPoint::LastTeleport.get().get()});
  });
  a->TeleportToThis(PlayerController::RotationType::RotDefault, false);
  b->TeleportToThis(PlayerController::RotationType::NoRot, false);
  // The first raise sees no previous point. The second, for b, still sees a.
  EXPECT_EQ(seen, (std::vector<std::pair<TeleportPoint*, TeleportPoint*>>{{a, nullptr}, {b, a}}));
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), b);
  // One error for each of the two calls. A missing controller stops neither the announcement nor
  // the change of LastTeleport.
  EXPECT_EQ(log->Count(engine::LogLevel::Error, "no PlayerController"), 2);  // none in this scene
}

}  // namespace
}  // namespace game::test
