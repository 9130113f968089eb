/*
 * Checks how project settings are loaded from JSON and how a cached layer mask follows them. Bad
 * content and unreadable files must be refused with a message that begins with the path, and a
 * refused load must leave the caller's settings as they were. The game's own settings file must
 * load. The last test replaces the current settings several times and expects one mask object to
 * give the right bits after each change.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "engine/core/CachedLayerMask.h"
#include "engine/core/ProjectSettings.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::test;

namespace {
// Builds a tags value of nested empty arrays: Nested(2) gives {"tags": [[]]}.
std::string Nested(int levels) { return R"({"tags": )" + std::string(levels, '[') + std::string(levels, ']') + "}"; }
}  // namespace

TEST(ProjectSettingsFile, BadFilesGiveAnErrorNamingTheFileAndThePlace) {
  struct Case {
    std::string what, json, expect;
  };
  // Several cases sit just past a limit: layer 32 where 31 is the last, 65 threads where 64 is the
  // most. The expected text is only a part of the message.
  const Case cases[] = {
      {"not an object", "[1]", "expected an object of settings"},
      {"tag that is not a name", R"({"tags": ["Player", 3]})", "tags[1]: expected a name"},
      {"non-numeric layer index", R"({"layers": {"eight": "Balls"}})", "layers: \"eight\" is not a layer index"},
      {"layer index beyond int", R"({"layers": {"99999999999": "Balls"}})", "\"99999999999\" is not a layer index"},
      {"layer index outside 0..31", R"({"layers": {"32": "Balls"}})", "layers: index 32 is outside 0..31"},
      {"layer name that is not a string", R"({"layers": {"8": 8}})", "layers: 8: expected a name"},
      {"pair of one", R"({"ignoreCollisions": [["Default"]]})", "ignoreCollisions[0]: expected a pair of layer names"},
      {"unknown layer in a pair", R"({"ignoreCollisions": [["Default", "Nope"]]})",
       "unknown layer in [\"Default\",\"Nope\"]"},
      {"scene that is not a path", R"({"scenes": ["scenes/Boot.json", null]})", "scenes[1]: expected a path"},
      {"zero fixed step", R"({"fixedTimestep": 0})", "fixedTimestep: expected seconds between 0.0001 and 1"},
      {"huge fixed step", R"({"fixedTimestep": 1e300})", "fixedTimestep: expected seconds"},
      {"negative physics threads", R"({"physicsThreads": -1})",
       "physicsThreads: expected a count of threads from 1 to 64"},
      {"fractional physics threads", R"({"physicsThreads": 2.5})", "physicsThreads: expected a count"},
      {"physics threads beyond the pool", R"({"physicsThreads": 65})", "physicsThreads: expected a count"},
      {"trigger flag of another kind", R"({"queriesHitTriggers": 1})", "queriesHitTriggers: expected true or false"},
      {"not JSON", R"({"tags": )", "not valid JSON"},
      {"tens of thousands of levels", Nested(30000), "nested deeper than 256 levels"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = WriteTempFile("project.json", c.json);
    ProjectSettings out = ProjectSettings::Defaults();
    // A marker value no case writes, so a load that failed after changing its output would show.
    out.buildScenes = {"kept"};
    std::string error;
    EXPECT_FALSE(ProjectSettings::LoadFrom(path, out, error));
    // Found at position 0, so the message must begin with the path and not merely contain it.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    EXPECT_EQ(out.buildScenes, std::vector<std::string>{"kept"}) << "a failed load changes nothing";
  }
}

TEST(ProjectSettingsFile, AFileThatCannotBeReadSaysWhy) {
  // The process id keeps test programs that run at the same time out of each other's folder.
  std::string dir = testing::TempDir() + "/settings_" + std::to_string(getpid());
  // Makes a folder with a file's name, and the parent folder along with it.
  std::filesystem::create_directories(dir + "/folder.json");
  std::string locked = WriteTempFile("locked.json", "{}");
  chmod(locked.c_str(), 0);
  struct Case {
    std::string path, expect;
    bool skip;
  };
  // Root reads any file whatever its permissions.
  const Case cases[] = {{dir + "/missing.json", "file not found", false},
                        {dir + "/folder.json", "is a folder, not a file", false},
                        {locked, "Permission denied", geteuid() == 0}};
  for (auto& c : cases) {
    if (c.skip) continue;
    SCOPED_TRACE(c.path);
    ProjectSettings out;
    std::string error;
    EXPECT_FALSE(ProjectSettings::LoadFrom(c.path, out, error));
    // The whole message is compared here, not a part of it.
    EXPECT_EQ(error, c.path + ": " + c.expect);
  }
  std::filesystem::remove_all(dir);
}

TEST(ProjectSettingsFile, TheGameSettingsLoad) {
  ProjectSettings out;
  std::string error;
  ASSERT_TRUE(ProjectSettings::LoadFrom(std::string(STACKFALL_ASSETS_DIR) + "/project.json", out, error)) << error;
  EXPECT_FALSE(out.buildScenes.empty());
  EXPECT_EQ(out.tags.front(), "Untagged");
}

TEST(ProjectSettingsFile, ACachedLayerMaskFollowsEveryChangeOfTheSettings) {
  ProjectSettings s = ProjectSettings::Defaults();
  s.layers[8] = "Balls";
  ProjectSettings::Set(s);
  const CachedLayerMask mask{"Balls", "UI", "Nope"};
  // Balls is bit 8 and UI bit 5, so 256 + 32 = 288. "Nope" names no layer and adds no bit.
  EXPECT_EQ(mask.get(), (1 << 8) | (1 << 5));
  // The name leaves slot 8 before slot 9 takes it, so it stands for one layer only. The same mask
  // object must then give 512 + 32 = 544.
  s.layers[8].clear();
  s.layers[9] = "Balls";
  ProjectSettings::Set(s);
  EXPECT_EQ(mask.get(), (1 << 9) | (1 << 5));
  ProjectSettings::Reload();  // the game's file: its own layers
  // The expected value is looked up afresh from the names, so the test does not depend on which
  // layers the game's file defines.
  EXPECT_EQ(mask.get(), LayerMask::GetMask({"Balls", "UI", "Nope"}));
}
