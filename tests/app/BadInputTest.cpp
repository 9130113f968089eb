// Bad input to a whole run ends in a named error and a non-zero exit, never an
// abort: timelines that are not UTF-8 or nest without end, a game scene or
// sound that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "engine/core/Assets.h"
#include "tests/app/RunGame.h"

using namespace stackfall;
using stackfall::test::ReadText;
using stackfall::test::RunGame;
using stackfall::test::TempPath;
namespace fs = std::filesystem;

namespace {
// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before a run opens it. Binary mode keeps the bytes as given.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
// Nested(2, "[", "]") gives [[]]. Nothing is put in the middle, so with an object opener the
// innermost key has no value; the deep cases expect the depth to be named as the error, not that
// gap.
std::string Nested(int depth, const std::string& open, const std::string& close) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}
}  // namespace

TEST(BadInput, BadTimelinesEndTheRunWithANamedErrorInAReadableReport) {
  // TempPath clears what an earlier call left under this name, so the file of the "missing" case
  // is really absent.
  const std::string dir = TempPath("timelines");
  fs::create_directories(dir);
  struct Case {
    std::string name;
    std::string bytes;
    const char* error;
    bool create;
  };
  // The first name holds bytes that cannot occur in UTF-8, so the error that quotes the path
  // carries them into the report. In the second case a lone \xe9 inside a string is Latin-1, not
  // UTF-8.
  const Case cases[] = {
      {"missing_\xff\xfe.json", "", "file not found", false},
      {"latin1.json", "{\"events\": [{\"t\": 0, \"do\": \"key_tap\", \"key\": \"\xe9\"}]}", "latin1.json", true},
      {"bytes.json", "\xff\xfe\x00\x01", "bytes.json", true},
      {"deep_list.json", "{\"events\": " + Nested(100000, "[", "]") + "}", "nested deeper than", true},
      {"deep_event.json",
       "{\"events\": [{\"t\": 0, \"do\": \"press\", \"button\": " + Nested(50000, "{\"a\":", "}") + "}]}",
       "nested deeper than", true},
  };
  for (const Case& c : cases) {
    // The report path is emptied for each case, so a run that writes no report cannot pass on the
    // report of the case before.
    const std::string path = dir + "/" + c.name, report = TempPath("bad_timeline_report.json");
    if (c.create) Write(path, c.bytes);
    EXPECT_EQ(RunGame({"--frames", "2", "--quiet", "--timeline", path, "--report", report}), kExitBadInput) << c.name;
    // The report is JSON even when the error quotes bytes that are not UTF-8.
    nlohmann::json r = nlohmann::json::parse(ReadText(report), nullptr, false);
    // Parsing with exceptions off yields a discarded value on failure. The test must stop here,
    // since value() throws on anything but an object.
    ASSERT_FALSE(r.is_discarded()) << c.name << ": " << ReadText(report);
    const std::string error = r.value("error", "");
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(dir), std::string::npos) << "names the file: " << error;
  }
}

// Whole runs given what could only misfire: each ends at once with its own exit
// code and an error that names the cause, instead of running on or hanging.
TEST(BadInput, HostileRunInputsAreRefusedWithTheirExitCode) {
  const std::string dir = TempPath("hostile");
  fs::create_directories(dir);
  // 3000000000 is above 2147483647, the largest 32-bit int, so the number has to be checked before
  // it is narrowed.
  Write(dir + "/late_quit.json", R"({"events": [{"frame": 3000000000, "do": "key_tap", "key": "Space"}]})");
  Write(dir + "/no_mark.json", R"({"events": [{"after": "the_end", "frame": 1, "do": "key_tap", "key": "Space"}]})");
  struct Case {
    std::vector<std::string> args;
    int rc;
    const char* error;
  };
  // /dev/zero never reaches an end, so only a limit on the bytes read can finish that case.
  const Case cases[] = {
      {{"--timeline", "/dev/zero"}, kExitBadInput, "/dev/zero: holds more than"},
      {{"--timeline", dir + "/late_quit.json"}, kExitBadInput, "\"frame\" must be a whole number from 0"},
      {{"--timeline", dir + "/no_mark.json"}, kExitBadInput, "a mark the game never reaches"},
      {{"--scene", "1"}, kExitSceneFailed, "--scene 1: the start scene has no player rig"},
  };
  for (const Case& c : cases) {
    const std::string report = TempPath("hostile_report.json");
    auto args = c.args;
    args.insert(args.end(), {"--frames", "5", "--quiet", "--report", report});
    EXPECT_EQ(RunGame(args), c.rc) << c.args[1];
    nlohmann::json r = nlohmann::json::parse(ReadText(report), nullptr, false);
    EXPECT_NE(r.value("error", "").find(c.error), std::string::npos) << c.args[1] << ": " << ReadText(report);
  }
}

// A copy of the assets folder in which one game file is broken: links to every
// file but the broken one.
class BrokenAssets : public ::testing::Test {
 protected:
  // Rebuilds the copy from nothing for each case. Null bytes leave the file out altogether;
  // otherwise the file is written with that content.
  void Make(const std::string& relative, const std::string* bytes) {
    root = TempPath("assets");
    // Removing the tree deletes the links themselves, not the real assets they point to.
    fs::remove_all(root);
    const fs::path real = STACKFALL_ASSETS_DIR;
    for (auto it = fs::recursive_directory_iterator(real); it != fs::recursive_directory_iterator(); ++it) {
      fs::path rel = fs::relative(it->path(), real), out = fs::path(root) / rel;
      // Folders are created, not linked: in a linked folder the broken file would land among the
      // real assets. The iterator yields a folder before its contents, so the parent exists when a
      // link is made.
      if (it->is_directory())
        fs::create_directories(out);
      else if (rel != fs::path(relative))
        fs::create_symlink(it->path(), out);
    }
    // The loop made no link at this path, so this creates a new file. Writing through a link would
    // overwrite the real asset.
    if (bytes) Write((fs::path(root) / relative).string(), *bytes);
  }
  // The asset root is shared by the whole process, so it is set back before the copy goes; gtest
  // calls this after a failed check too.
  void TearDown() override {
    engine::Assets::SetRoot(STACKFALL_ASSETS_DIR);
    fs::remove_all(root);
  }
  std::string root;
};

TEST_F(BrokenAssets, AGameSceneOrSoundThatCannotBeReadFailsTheRun) {
  const std::string notJson = "{\"objects\": [", noise = "RIFF\x04\x00\x00\x00WAVEjunk";
  struct Case {
    const char* file;
    const std::string* bytes;
    const char* error;
  };
  const Case cases[] = {
      {"scenes/Game.json", &notJson, "Game.json"},
      {"scenes/Game.json", nullptr, "Game.json"},
      {"audio/zombie_groan.wav", nullptr, "zombie_groan.wav"},
      {"audio/zombie_groan.wav", &noise, "zombie_groan.wav"},
  };
  for (const Case& c : cases) {
    Make(c.file, c.bytes);
    // The changed root holds only in this process, which is why the run below is RunHeadless and
    // not a child started by RunGame.
    engine::Assets::SetRoot(root);
    RunOptions o;
    o.seconds = 9.0f;
    o.quiet = true;
    nlohmann::json report;
    EXPECT_EQ(RunHeadless(o, report), kExitGameFailed) << c.file << (c.bytes ? " broken" : " missing");
    const std::string error = report.value("error", "");
    EXPECT_NE(error.find("the game scene (build index 1) did not load"), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": " << error;
    // 9 s at 72 frames a second is 648 frames; a count below that shows the run stopped at the
    // failed load and did not use up its time.
    EXPECT_LT(report["frames"].get<int>(), 9 * 72) << "the run ends when the load fails";
    EXPECT_EQ(report["game"]["SPLASHES_DONE"], false);
  }
}
