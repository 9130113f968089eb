// Pictures of the centre eye from whole runs, and the run without OpenGL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Screenshots.h"
#include "engine/render/ImageFile.h"
#include "tests/app/RunGame.h"

using namespace stackfall;
using stackfall::test::ReadText;
using stackfall::test::RunGame;
using stackfall::test::TempPath;

TEST(Screenshots, FilesAreNamedByTheirTimeWhenThereAreSeveral) {
  struct Case {
    std::string file;
    std::vector<float> times;
    std::vector<std::string> want;
  };
  // A single time keeps the name as given. Several times are sorted, so {3, 0.5} gives the 0.5
  // file first, and the time goes before the extension. In "dir.v2/shot" the dot belongs to the
  // folder, so the time goes at the end.
  const Case cases[] = {
      {"shot.png", {2.5f}, {"shot.png"}},
      {"out/shot.png", {3, 0.5f}, {"out/shot-0.5.png", "out/shot-3.png"}},
      {"dir.v2/shot", {1, 2}, {"dir.v2/shot-1", "dir.v2/shot-2"}},
  };
  for (const Case& c : cases) {
    Screenshots s(c.file, c.times);
    for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(s.FileFor(i), c.want[i]) << c.file;
  }
}

TEST(Screenshots, TheOptionsAreReadAndAtNeedsAFile) {
  const char* bad[] = {"stackfall", "--at", "2"};
  RunOptions o;
  ParseOutcome r = ParseCommandLine(3, bad, o);
  EXPECT_FALSE(r.run);
  EXPECT_NE(r.message.find("--screenshot"), std::string::npos) << r.message;
  const char* good[] = {"stackfall", "--screenshot", "a.png", "--at", "2", "--at", "0.5", "--window", "--mirror"};
  RunOptions g;
  r = ParseCommandLine(9, good, g);
  ASSERT_TRUE(r.run) << r.message;
  EXPECT_EQ(g.screenshot, "a.png");
  // The parser keeps the times in the order given; putting them in order is left to Screenshots.
  EXPECT_EQ(g.at, (std::vector<float>{2, 0.5f}));
  EXPECT_TRUE(g.window && g.mirror);
  // The --at times do not count as a given run length, whereas --seconds below does.
  EXPECT_FALSE(g.lengthGiven);
  const char* timed[] = {"stackfall", "--seconds", "1"};
  RunOptions t;
  ASSERT_TRUE(ParseCommandLine(3, timed, t).run);
  EXPECT_TRUE(t.lengthGiven);
}

TEST(Screenshots, ARunWritesEachPictureAtItsTimeAndEndsWithTheLast) {
  // The game drawn off-screen loads Mesa's driver, which leaks a little at exit and
  // is unloaded before a sanitizer build's leak report: the child skips leak checks.
  setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
  // The final 0 keeps a thread count already set in the environment, while the 1 above replaces
  // the old value. The child inherits both.
  setenv("LP_NUM_THREADS", "2", 0);
  std::string shot = TempPath("shot.png"), report = TempPath("report.json"), err = TempPath("stderr.txt");
  // The later time comes first on purpose: the run must still take both pictures.
  ASSERT_EQ(RunGame({"--screenshot", shot, "--at", "0.1", "--at", "0.05", "--quiet", "--report", report}, {}, err), 0)
      << ReadText(err);
  nlohmann::json r = nlohmann::json::parse(ReadText(report));
  if (r["renderer"] == "null") GTEST_SKIP() << "no OpenGL on this machine: " << ReadText(err);
  // 0.1 s is 7.2 frames: frame 7 is at 0.097 s, too early, so the picture falls on frame 8 at
  // 0.111 s.
  EXPECT_EQ(r["frames"].get<int>(), 8) << "the run ends with the last picture (0.1 s at 1/72 s)";
  std::string text = ReadText(err);
  for (const char* t : {"-0.05.png", "-0.1.png"}) {
    // Cuts the four characters of ".png" and adds the time, so shot.png becomes shot-0.05.png.
    std::string f = shot.substr(0, shot.size() - 4) + t;
    engine::render::Image img;
    std::string e;
    ASSERT_TRUE(engine::render::ReadImage(f, img, e)) << e;
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    EXPECT_NE(text.find("wrote " + f), std::string::npos) << "says where: " << text;
  }
  EXPECT_GT(r["drawCalls"].get<int>(), 0);
  // The same run again gives the same picture, byte for byte.
  std::string again = TempPath("again.png");
  // With one time the file name stays as given. This run skips the picture at 0.05 s, so equal
  // bytes also show that taking an earlier picture does not change a later one.
  ASSERT_EQ(RunGame({"--screenshot", again, "--at", "0.1", "--quiet"}, {}, err), 0) << ReadText(err);
  std::string first = ReadText(shot.substr(0, shot.size() - 4) + "-0.1.png");
  // ReadText gives an empty string for a missing file, so without this check two missing pictures
  // would compare as equal.
  EXPECT_FALSE(first.empty());
  // Comparing inside EXPECT_TRUE keeps the raw image bytes out of the failure message.
  EXPECT_TRUE(first == ReadText(again)) << "pictures of the same run differ";
}

// A picture that cannot be written in full fails the run and claims no file.
TEST(Screenshots, APictureThatCannotBeWrittenIsAFailedRun) {
  setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
  setenv("LP_NUM_THREADS", "2", 0);
  std::string report = TempPath("full_report.json"), err = TempPath("full_stderr.txt");
  const int rc = RunGame({"--screenshot", "/dev/full", "--at", "0.03", "--report", report}, {}, err);
  nlohmann::json r = nlohmann::json::parse(ReadText(report), nullptr, false);
  // The type is tested first because value() throws on anything but an object. The exit code is
  // checked after the skip, since without OpenGL no picture is written and nothing can fail.
  if (r.is_object() && r.value("renderer", "") == "null") GTEST_SKIP() << "no OpenGL on this machine";
  EXPECT_EQ(rc, kExitWriteFailed) << ReadText(err);
  const std::string text = ReadText(err);
  EXPECT_EQ(text.find("wrote /dev/full"), std::string::npos) << text;
  EXPECT_NE(text.find("/dev/full: cannot write the file"), std::string::npos) << text;
}

TEST(Screenshots, WithoutUsableEglTheRunCompletesOnTheNullBackEndWithOneLine) {
  std::string shot = TempPath("null.png"), report = TempPath("report.json"), err = TempPath("stderr.txt");
  setenv("EGL_PLATFORM", "nothing-usable", 1);
  int rc = RunGame({"--screenshot", shot, "--frames", "3", "--quiet", "--report", report}, {}, err);
  // Taken back right after the child ends, so that children started by later tests do not inherit
  // it.
  unsetenv("EGL_PLATFORM");
  EXPECT_EQ(rc, 0);
  nlohmann::json r = nlohmann::json::parse(ReadText(report));
  EXPECT_EQ(r["renderer"], "null");
  EXPECT_EQ(r["frames"].get<int>(), 3);
  std::string text = ReadText(err);
  // One newline in the whole of stderr means the fallback is told in exactly one line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("OpenGL cannot start"), std::string::npos) << text;
  // TempPath removed any old file of this name, so one found here could only come from this run.
  EXPECT_FALSE(std::ifstream(shot).good()) << "no picture without drawing";
}
