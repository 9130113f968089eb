/*
 * Checks loading scenes by build index, at once and spread over frames. The fixture replaces the
 * list of build scenes with a small scene at index 0 and a generated one of 400 objects at index
 * 1, large enough for the loading priority to show. The tests compare frame counts, the order of
 * calls in the journal, and what is left after a failure. Settings, asset root and journal are
 * shared between tests, so each is reset or put back, and the asset root must be right before
 * TearDown reloads the settings from it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::test;

namespace {
class Scenes : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterRecorder();
    // The journal is a static list that outlives a test, and the tests below use exact positions
    // in it.
    Journal().clear();
    // Works on a copy and hands it back through Set, so only the scene list changes.
    ProjectSettings s = ProjectSettings::Get();
    s.buildScenes = {std::string(STACKFALL_TEST_DATA) + "/core/scenes/Nested.json", BigScene()};
    ProjectSettings::Set(s);
  }
  void TearDown() override {
    WorldFixture::TearDown();
    // Reads project.json again, which drops the scene list put in by SetUp.
    ProjectSettings::Reload();
  }
  static std::string BigScene() {
    // One file per test process: CTest runs the tests of this binary in parallel.
    std::string path = testing::TempDir() + "/big_scene_" + std::to_string(getpid()) + ".json";
    std::ofstream out(path);
    out << "{\"objects\":[";
    // Objects run from id 1, name o0, to id 400, name o399. The comma goes before every object
    // except the first, which keeps the list valid JSON.
    for (int i = 0; i < 400; ++i)
      out << (i ? "," : "") << "{\"id\":" << i + 1 << ",\"name\":\"o" << i
          << "\",\"components\":[{\"type\":\"Recorder\",\"fields\":{\"label\":\"o\"}}]}";
    out << "]}";
    return path;
  }
  // Counts the frames an additive load of the big scene needs at the given priority. The cap of
  // 10000 lets a load that never finishes end the loop instead of hanging the test.
  int FramesToLoad(ThreadPriority p) {
    SceneManager::SetBackgroundLoadingPriority(p);
    auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
    int frames = 0;
    while (!op->isDone() && frames < 10000) {
      Frames(1);
      ++frames;
    }
    EXPECT_FALSE(op->failed());
    return frames;
  }
};
}  // namespace

TEST_F(Scenes, AsyncLoadReportsProgressAndNotifiesAfterCreatedCalls) {
  std::vector<std::string> seen;
  SceneManager::sceneLoaded().Subscribe([&](Scene* s, LoadSceneMode) {
    seen.push_back("loaded " + std::to_string(s->buildIndex()) + " after " + std::to_string(Journal().size()));
  });
  auto op = SceneManager::LoadSceneAsync(0, LoadSceneMode::Additive);
  // Starting the load does no visible work: progress is still 0 until a frame has run.
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->progress(), 0.0f);
  Frames(1);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  // 9 created/enabled calls ran before the notification; first-frame calls come next frame.
  ASSERT_EQ(seen.size(), 1u);
  // The subscriber noted the journal's size when it was called, so the 9 shows how many calls came
  // before the notification.
  EXPECT_EQ(seen[0], "loaded 0 after 9");
  EXPECT_EQ(Journal().back(), "grand:level0");
  Frames(1);
  // The level calls follow the first 9 entries, and start calls begin only in the second frame.
  // EarlyRecorder has priority -100, so its start comes first among them.
  EXPECT_EQ(Journal()[13], "early:start");
}

TEST_F(Scenes, LowPriorityTakesVisiblyLongerThanHigh) {
  SceneManager::LoadScene(0, LoadSceneMode::Single);
  int high = FramesToLoad(ThreadPriority::High);
  int low = FramesToLoad(ThreadPriority::Low);
  // Compares the two counts with each other: if High needs 1 frame, Low must need at least 4.
  EXPECT_GE(low, 4 * high) << "low " << low << " high " << high;
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);  // additive loads keep the active scene
}

TEST_F(Scenes, RaisingThePriorityMidLoadSpeedsItUp) {
  SceneManager::SetBackgroundLoadingPriority(ThreadPriority::Low);
  auto op = SceneManager::LoadSceneAsync(1, LoadSceneMode::Additive);
  // Three frames at Low priority leave the load partly done, with progress above 0 but not
  // finished.
  Frames(3);
  EXPECT_FALSE(op->isDone());
  float p = op->progress();
  EXPECT_GT(p, 0.0f);
  SceneManager::SetBackgroundLoadingPriority(ThreadPriority::High);
  // The new priority applies to the load already under way, and a single frame at High completes
  // the rest.
  Frames(1);
  EXPECT_TRUE(op->isDone());
}

TEST_F(Scenes, SingleLoadReplacesScenesAndBadIndexFails) {
  SceneManager::LoadScene(0, LoadSceneMode::Single);
  EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 0);
  Handle<GameObject> root = GameObject::Find("root");
  SceneManager::LoadScene(0, LoadSceneMode::Single);
  // The handle to the first root is now empty, while a search by name finds the object made by the
  // second load.
  EXPECT_FALSE(root);
  EXPECT_NE(GameObject::Find("root"), nullptr);
  // The list has two scenes, so index 7 does not exist. The caller still gets an operation it can
  // query, already done and marked as failed.
  auto op = SceneManager::LoadSceneAsync(7, LoadSceneMode::Additive);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_EQ(log->Count(LogLevel::Error, "build index 7"), 1);
}

TEST_F(Scenes, AFailedAsyncLoadLeavesNoObjectBehind) {
  // The template is built (objects made) before its field fails, in a later frame than the scene's first objects.
  Assets::SetRoot(std::string(STACKFALL_TEST_DATA) + "/core");
  std::string path = WriteTempFile("async_bad.json", R"({"objects":[{"id":1,"name":"first"},
      {"id":2,"template":"Crate"},{"id":3,"template":"FailsLate"}]})");
  ProjectSettings s = ProjectSettings::Get();
  s.buildScenes = {path};
  ProjectSettings::Set(s);
  size_t before = World::Current().allObjects().size();
  SceneManager::SetBackgroundLoadingPriority(ThreadPriority::Low);
  auto op = SceneManager::LoadSceneAsync(0, LoadSceneMode::Additive);
  // Runs until the load ends, for 100 frames at most, so a stuck load fails the check below.
  for (int frame = 0; frame < 100 && !op->isDone(); ++frame) Frames(1);
  ASSERT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_NE(op->error().find("FailsLate.json: object 1 \"Root\""), std::string::npos) << op->error();
  EXPECT_EQ(World::Current().allObjects().size(), before);
  Assets::SetRoot(STACKFALL_ASSETS_DIR);
}

TEST_F(Scenes, ABadBuildIndexSaysWhyWhenTheSettingsDidNotLoad) {
  std::string saved = Assets::Root();
  Assets::SetRoot(testing::TempDir() + "/no_assets_here");
  // The reload finds no project.json under the new root. That reason must be kept, because the
  // index error below has to quote it.
  ProjectSettings::Reload();
  EXPECT_EQ(SceneManager::LoadScene(0, LoadSceneMode::Additive), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "the project settings did not load: "), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "no_assets_here/project.json: file not found"), 2);  // the load, then the index
  // The usual message about the scenes in project.json would mislead here, since that file was
  // never read.
  EXPECT_EQ(log->Count(LogLevel::Error, "scenes in project.json"), 0);
  // Has to come before TearDown, whose Reload looks for project.json under the current root.
  Assets::SetRoot(saved);
}
