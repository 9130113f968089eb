// The floating warnings on the real player rig (its counters, their
// float-up controller and number meshes): the order they show in, where they
// show, the level reset while one is on show, and values with no mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/hud/BallLivesWarningManager.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

class WarningTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    BuildRig();
    ASSERT_NE(warnings, nullptr);
    ASSERT_TRUE(warnings->m_PlayerLookCam);
    ASSERT_TRUE(warnings->m_BallsAnimator && warnings->m_LivesAnimator);
    Frames(1);
  }
  /// The number the counter shows: the one mesh switched on, or -1 (none or several).
  static int Shown(const std::vector<engine::Handle<engine::render::Renderer>>& meshes) {
    int shown = -1;
    for (size_t i = 0; i < meshes.size(); ++i)
      if (meshes[i].get()->enabled()) {
        if (shown >= 0) return -1;
        shown = static_cast<int>(i);
      }
    return shown;
  }
  /// Runs frames until the balls counter is free again; the numbers each placement showed.
  std::vector<int> RunBalls(int maxFrames = 72 * 20) {
    std::vector<int> shown;
    bool wasReady = warnings->m_BallCounterReady;
    for (int i = 0; i < maxFrames; ++i) {
      Frames(1);
      if (wasReady && !warnings->m_BallCounterReady) shown.push_back(Shown(warnings->BallsRemainingMeshes));
      wasReady = warnings->m_BallCounterReady;
      if (wasReady && warnings->m_ballsQueue.empty()) break;
    }
    return shown;
  }
};

TEST_F(WarningTest, BallsWarningsShowOneAfterAnotherEachAfterThePreviousFinished) {
  warnings->IssueWarning(WarningType::BALLS, 3);
  warnings->IssueWarning(WarningType::BALLS, 2);
  warnings->IssueWarning(WarningType::BALLS, 1);
  Frames(1);
  EXPECT_FALSE(warnings->m_BallCounterReady);
  EXPECT_EQ(Shown(warnings->BallsRemainingMeshes), 2);
  EXPECT_TRUE(warnings->m_BallsAnimator.get()->enabled());
  // The head stays queued while it shows; the next waits for "Finished".
  EXPECT_EQ(warnings->m_ballsQueue.size(), 3u);
  Frames(72);
  EXPECT_EQ(warnings->m_ballsQueue.size(), 3u);
  EXPECT_EQ(Shown(warnings->BallsRemainingMeshes), 2);
  std::vector<int> rest = RunBalls();
  EXPECT_EQ(rest, (std::vector<int>{1, 0}));
  EXPECT_TRUE(warnings->m_ballsQueue.empty());
  EXPECT_TRUE(warnings->m_BallCounterReady);
  EXPECT_FALSE(warnings->m_BallsAnimator.get()->enabled());
  EXPECT_FALSE(warnings->m_BallsAnimator.get()->GetBool("Finished"));
}

TEST_F(WarningTest, AWarningFloatsUpAndFinishesOnItsOwn) {
  warnings->IssueWarning(WarningType::LIVES, 2);
  int frames = 0;
  while (!warnings->m_LivesQueue.empty() && frames < 72 * 10) {
    Frames(1);
    ++frames;
  }
  EXPECT_TRUE(warnings->m_LivesQueue.empty());
  // The float-up clip lasts 1.5 s; a few frames go to starting and finishing it.
  EXPECT_GE(frames, 108);
  EXPECT_LE(frames, 108 + 6);
  engine::Transform* floatGroup = warnings->m_LivesCounterOBJ.get()->transform()->Find("Float");
  ASSERT_NE(floatGroup, nullptr);
  EXPECT_NEAR(floatGroup->localPosition().y, 0.6f, 0.02f);
  EXPECT_FALSE(floatGroup->gameObject()->activeSelf());  // gone once it has floated up
  warnings->IssueWarning(WarningType::LIVES, 1);
  Frames(2);
  EXPECT_TRUE(floatGroup->gameObject()->activeSelf());
}

TEST_F(WarningTest, BallsAndLivesQueuedTogetherStartTogetherOnTheirSides) {
  engine::Transform* rig = pc->transform();
  rig->SetPosition({4, 1.27f, -2});
  rig->SetRotation(engine::Quaternion::Euler(0, 70, 0));
  warnings->IssueWarning(WarningType::LIVES, 1);
  warnings->IssueWarning(WarningType::BALLS, 1);
  Frames(1);
  EXPECT_FALSE(warnings->m_BallCounterReady);
  EXPECT_FALSE(warnings->m_LivesCounterReady);
  engine::Transform* cam = warnings->m_PlayerLookCam.get();
  const engine::Vector3 origin = rig->position();
  struct Side {
    engine::GameObject* counter;
    float side;
  };
  for (Side s : {Side{warnings->m_BallCounterOBJ.get(), 1.5f}, Side{warnings->m_LivesCounterOBJ.get(), -1.5f}}) {
    SCOPED_TRACE(s.counter->name());
    const engine::Vector3 p = s.counter->transform()->position();
    engine::Vector3 want = origin + cam->forward() * 3.5f + cam->right() * s.side;
    EXPECT_NEAR(p.x, want.x, 1e-3f);
    EXPECT_NEAR(p.z, want.z, 1e-3f);
    EXPECT_NEAR(p.y, -0.5f, 1e-3f);
    // Upright and facing the rig.
    const engine::Vector3 f = s.counter->transform()->forward();
    engine::Vector3 toRig = origin - p;
    toRig.y = 0;
    const float len = std::sqrt(toRig.x * toRig.x + toRig.z * toRig.z);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    EXPECT_NEAR(f.x, toRig.x / len, 1e-3f);
    EXPECT_NEAR(f.z, toRig.z / len, 1e-3f);
  }
}

TEST_F(WarningTest, AfterClearQueuesTheWarningOnShowRemovesNoNewerWarning) {
  warnings->IssueWarning(WarningType::BALLS, 3);
  Frames(10);
  ASSERT_FALSE(warnings->m_BallCounterReady);
  warnings->ClearQueues();  // the level reset, while 2 balls left floats up
  EXPECT_TRUE(warnings->m_ballsQueue.empty());
  warnings->IssueWarning(WarningType::BALLS, 2);  // a shot after the reset
  EXPECT_EQ(RunBalls(), (std::vector<int>{1}));
  EXPECT_TRUE(warnings->m_ballsQueue.empty());
}

TEST_F(WarningTest, AValueWithNoMeshIsAnErrorAndTheNextWarningStillShows) {
  const int n = static_cast<int>(warnings->BallsRemainingMeshes.size());
  for (int bad : {0, -1, n + 1}) {
    SCOPED_TRACE(bad);
    log->Clear();
    warnings->IssueWarning(WarningType::BALLS, bad);
    warnings->IssueWarning(WarningType::BALLS, 1);
    EXPECT_EQ(RunBalls(), (std::vector<int>{0}));
    EXPECT_EQ(log->Count(engine::LogLevel::Error, "BALLS warning value " + std::to_string(bad)), 1);
  }
}

}  // namespace
}  // namespace game::test
