// The displays in the real scenes, from boot: the score board's clamps, the
// level clock's label and the boot scene's mirror bound to it, the warnings
// that both level resets clear, and what the hand mesh's hidden camera sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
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
  const Case cases[] = {
      {98, -1, 7, "97/97", "0", "5/5"}, {0, 25, 3, "0/97", "25", "3/5"}, {12, 120, 5, "12/97", "99", "5/5"}};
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

// Whether any part of the canvas's rectangle lies in the camera's view volume
// (the box of normalised device coordinates), on a layer the camera draws: what
// the drawing back end would put into the camera's texture. The test is on the
// corners' bounding box, so it errs toward "seen".
bool SeenBy(const engine::render::Camera& cam, const engine::ui::Canvas& canvas) {
  const int layer = canvas.gameObject()->layer();
  if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1 << layer))) return false;
  auto* rt = canvas.GetComponent<engine::ui::RectTransform>();
  if (!rt) return false;
  engine::Vector3 corners[4];
  rt->GetWorldCorners(corners);
  const engine::Matrix4x4 toClip = cam.projectionMatrix() * cam.worldToCameraMatrix();
  engine::Vector3 lo{2, 2, 2}, hi{-2, -2, -2};
  for (const engine::Vector3& c : corners) {
    const engine::Vector4 clip = toClip * engine::Vector4{c.x, c.y, c.z, 1};
    const engine::Vector3 ndc{clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
    lo = {std::min(lo.x, ndc.x), std::min(lo.y, ndc.y), std::min(lo.z, ndc.z)};
    hi = {std::max(hi.x, ndc.x), std::max(hi.y, ndc.y), std::max(hi.z, ndc.z)};
  }
  return lo.x < 1 && hi.x > -1 && lo.y < 1 && hi.y > -1 && lo.z < 1 && hi.z > -1;
}

// The hand mesh shows what its hidden camera draws: the canvas it projects,
// and no other canvas of either scene.
TEST_F(HudLevelTest, TheHandMeshsHiddenCameraSeesOnlyTheCanvasItProjects) {
  int hiddenCameras = 0;
  const auto canvases = engine::FindObjectsOfType<engine::ui::Canvas>();
  for (engine::ui::Canvas* projected : canvases) {
    engine::render::Camera* cam = projected->worldCamera.get();
    if (!cam || cam->gameObject()->name().rfind("Temp_Plyx_CanvasCam", 0) != 0) continue;
    ++hiddenCameras;
    EXPECT_TRUE(SeenBy(*cam, *projected)) << projected->gameObject()->name();
    for (engine::ui::Canvas* other : canvases) {
      if (other == projected || other->renderMode != engine::ui::RenderMode::WorldSpace) continue;
      EXPECT_FALSE(SeenBy(*cam, *other)) << other->gameObject()->name() << " shows on the mesh that projects "
                                         << projected->gameObject()->name();
    }
  }
  EXPECT_EQ(hiddenCameras, 1);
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
