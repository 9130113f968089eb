// Whole runs of the executable: exit codes, the trace file and the report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/HeadlessRunner.h"
#include "tests/app/RunGame.h"

using namespace stackfall;
using stackfall::test::ReadText;
using stackfall::test::RunGame;
using stackfall::test::TempPath;

namespace {
// Each line is parsed as a JSON document of its own, and parse throws on a bad one, so a trace
// line cut short fails the calling test. An empty text gives an empty list.
std::vector<nlohmann::json> Lines(const std::string& text) {
  std::vector<nlohmann::json> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
  return out;
}
}  // namespace

// Runs in the test's own process, so the report is read from the object that RunHeadless fills and
// no file is involved.
TEST(App, MissingTimelineIsReportedNotACrash) {
  RunOptions o;
  o.frames = 1;
  o.quiet = true;
  o.timeline = "/nonexistent/timeline.json";
  nlohmann::json report;
  EXPECT_EQ(RunHeadless(o, report), kExitBadInput);
  EXPECT_NE(report["error"].get<std::string>().find("/nonexistent/timeline.json"), std::string::npos);
}

TEST(App, TraceHasEveryNthFrameWithTimeAndTheWatchedValues) {
  std::string trace = TempPath("every.jsonl"), report = TempPath("every.json");
  ASSERT_EQ(RunGame({"--frames", "10", "--quiet", "--trace", trace, "--trace-every", "3", "--watch",
                     "DataStorage.Balls", "--watch", "PlayerController.position", "--report", report}),
            0);
  auto lines = Lines(ReadText(trace));
  ASSERT_EQ(lines.size(), 3u);  // frames 3, 6, 9
  for (size_t i = 0; i < lines.size(); ++i) {
    // The frame number counts from 1, so index 0 is frame 3 at 3/72 s and index 2 is frame 9 at
    // 0.125 s.
    EXPECT_EQ(lines[i]["frame"], 3 * (i + 1));
    EXPECT_NEAR(lines[i]["time"].get<double>(), 3.0 * (i + 1) / 72.0, 1e-5);
    // The game scene is not loaded yet: its state reads null; the rig is in the boot scene.
    EXPECT_TRUE(lines[i].contains("DataStorage.Balls"));
    // Reading an absent key of a mutable json object adds it as null, so this check alone would
    // pass on a missing column; the contains check before it rules that out.
    EXPECT_TRUE(lines[i]["DataStorage.Balls"].is_null());
    EXPECT_EQ(lines[i]["PlayerController.position"].size(), 3u);
  }
  // The report counts the frames run, not the last one traced, which is 9.
  EXPECT_EQ(nlohmann::json::parse(ReadText(report))["frames"], 10);
}

TEST(App, WatchedGameStateShowsOnceTheGameSceneLoads) {
  std::string trace = TempPath("balls.jsonl");
  ASSERT_EQ(
      RunGame({"--seconds", "10", "--quiet", "--trace", trace, "--trace-every", "72", "--watch", "DataStorage.Balls"}),
      0);
  auto lines = Lines(ReadText(trace));
  // 10 s at 72 frames a second is 720 frames; one line per 72 frames gives ten lines, the first at
  // 1 s and the last at 10 s.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_TRUE(lines.front()["DataStorage.Balls"].is_null());
  EXPECT_EQ(lines.back()["DataStorage.Balls"], 25);
}

TEST(App, BadRunsExitNonZeroBeforeRunning) {
  struct Case {
    std::vector<std::string> args;
    int rc;
    const char* msg;
  };
  const Case cases[] = {
      {{"--frames", "1e12"}, kExitUsage, "--frames: 1e12 is out of range"},
      {{"--seed", "-1"}, kExitUsage, "--seed: -1 is out of range"},
      {{"--watch", "Nobody.x"}, kExitUsage, "\"Nobody\" is neither"},
      {{"--watch", "DataStorage.Nothing"}, kExitUsage, "declares no field \"Nothing\""},
      {{"--trace", "/nonexistent/dir/t.jsonl"}, kExitWriteFailed, "/nonexistent/dir/t.jsonl"},
  };
  for (const Case& c : cases) {
    std::string err = TempPath("bad.err");
    auto args = c.args;
    // A short length, so that a bad option accepted by mistake still ends after five frames.
    args.insert(args.end(), {"--frames", "5"});
    // The --frames case keeps its own arguments, because a second --frames would stand beside the
    // bad value.
    if (c.args[0] == "--frames") args = c.args;
    EXPECT_EQ(RunGame(args, {}, err), c.rc) << c.args[0] << " " << c.args[1];
    EXPECT_NE(ReadText(err).find(c.msg), std::string::npos) << ReadText(err);
  }
}

// A report or trace that cannot be written in full is a failed run, not a silent success.
TEST(App, LostOutputIsAFailedRun) {
  struct Case {
    std::vector<std::string> args;
    std::string stdoutPath;
  };
  // /dev/full opens like a normal file and fails only when bytes are written, so these cases reach
  // the write and flush checks, not the open check.
  const Case cases[] = {
      {{"--report", "/dev/full"}, {}},
      {{}, "/dev/full"},  // the report on stdout
      {{"--trace", "/dev/full", "--watch", "DataStorage.Balls"}, {}},
      {{"--help"}, "/dev/full"},
  };
  for (const Case& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--frames", "3", "--quiet"});
    // An empty stdoutPath sends the child's output to /dev/null, so just one output fails per
    // case.
    EXPECT_EQ(RunGame(args, c.stdoutPath), kExitWriteFailed) << (c.args.empty() ? "stdout" : c.args[0]);
  }
}
