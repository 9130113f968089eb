/*
 * Hands argument lists straight to ParseCommandLine and checks either the RunOptions it fills or
 * the message and exit code it returns when no run is to follow. No game is started. The lists
 * leave out the program name, which Parse puts in front, and each parse gets fresh options, so a
 * field whose option is absent shows its default. The last test leaves the parser aside and works
 * out the frame count from RunOptions alone.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Modules.h"

using namespace stackfall;

namespace {
// The list is taken by value, so adding the program name leaves the caller's table unchanged. No
// null pointer follows the last argument, unlike in main's argv, so the parser has to go by the
// count.
ParseOutcome Parse(std::vector<const char*> args, RunOptions& o) {
  args.insert(args.begin(), "stackfall");
  return ParseCommandLine(static_cast<int>(args.size()), args.data(), o);
}
}  // namespace

TEST(CommandLine, ReadsEveryOption) {
  RunOptions o;
  ParseOutcome r = Parse({"--frames",
                          "10",
                          "--seed",
                          "4294967295",
                          "--dt",
                          "0.02",
                          "--scene",
                          "1",
                          "--timeline",
                          "t.json",
                          "--report",
                          "r.json",
                          "--trace",
                          "x.jsonl",
                          "--trace-every",
                          "5",
                          "--watch",
                          "DataStorage.Balls",
                          "--watch",
                          "Reticle.position",
                          "PlayerController.position",
                          "--quiet"},
                         o);
  ASSERT_TRUE(r.run) << r.message;
  EXPECT_EQ(o.frames, 10);
  // The largest 32-bit unsigned value; 4294967296, one more, is among the refused inputs below.
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_EQ(o.scene, 1);
  EXPECT_EQ(o.timeline, "t.json");
  EXPECT_EQ(o.report, "r.json");
  EXPECT_EQ(o.trace, "x.jsonl");
  EXPECT_EQ(o.traceEvery, 5);
  // The second --watch is followed by two names, so one option can take several values; they are
  // appended in the order given.
  EXPECT_EQ(o.watch, (std::vector<std::string>{"DataStorage.Balls", "Reticle.position", "PlayerController.position"}));
  EXPECT_TRUE(o.quiet);
}

// Numbers are read as written: no octal, exponent forms that are whole numbers are whole numbers.
TEST(CommandLine, ReadsNumbersAsDecimal) {
  struct Case {
    std::vector<const char*> args;
    int frames;
    unsigned seed;
  };
  // A frames value of -1 means no count was given, which keeps it apart from an explicit 0. "010"
  // must give 10, where an octal reading would give 8. The seed is 1 when not set.
  const Case cases[] = {{{"--seed", "010"}, -1, 10u},
                        {{"--frames", "1e3"}, 1000, 1u},
                        {{"--frames", "0"}, 0, 1u},
                        {{"--seed", "0x10"}, -1, 1u}};
  for (const Case& c : cases) {
    RunOptions o;
    ParseOutcome r = Parse(c.args, o);
    // Compared as std::string, because == on two char pointers would compare addresses. This row
    // expects a refusal, so its frames and seed values are not looked at.
    if (std::string(c.args[1]) == "0x10") {
      EXPECT_FALSE(r.run) << "hex is not a decimal number";
      continue;
    }
    ASSERT_TRUE(r.run) << c.args[0] << " " << c.args[1] << ": " << r.message;
    EXPECT_EQ(o.frames, c.frames) << c.args[1];
    EXPECT_EQ(o.seed, c.seed) << c.args[1];
  }
}

TEST(CommandLine, EveryPlatformNameCanBeChosen) {
  for (const std::string& name : PlatformNames()) {
    RunOptions o;
    ParseOutcome r = Parse({"--platform", name.c_str()}, o);
    ASSERT_TRUE(r.run) << name << ": " << r.message;
    EXPECT_EQ(o.platform, name);
  }
  // The loop tries just the names the list holds and would still pass if one were dropped; the
  // fixed count catches that.
  EXPECT_EQ(PlatformNames().size(), 11u) << "every Platform value";
}

TEST(CommandLine, RefusesWhatDoesNotFitWithAMessage) {
  struct Bad {
    std::vector<const char*> args;
    const char* msg;
  };
  // Some rows are refused only for their combination: 100000 s at 0.0001 s a frame is 1000000000
  // frames, over the limit of 100000000. With two --at times, 1 s at 0.001 is 1000 frames and
  // passes, while 1e6 is too far and is the one named, printed as 1e+06.
  const Bad bad[] = {
      {{"--frames", "1e12"}, "--frames: 1e12 is out of range"},
      {{"--frames", "-1"}, "out of range"},
      {{"--frames", "2.5"}, "not a whole number"},
      {{"--frames", "x"}, "not a whole number"},
      {{"--frames"}, "--frames"},
      {{"--seconds", "1e12"}, "--seconds: 1e12 is out of range"},
      {{"--seconds", "inf"}, "not a finite number"},
      {{"--seconds", "-3"}, "out of range"},
      {{"--dt", "1e-300"}, "--dt: 1e-300 is out of range"},
      {{"--dt", "0"}, "out of range"},
      {{"--dt", "nan"}, "not a finite number"},
      {{"--dt", "2"}, "out of range"},
      {{"--seed", "-1"}, "--seed: -1 is out of range"},
      {{"--seed", "4294967296"}, "out of range"},
      {{"--scene", "1e10"}, "--scene: 1e10 is out of range"},
      {{"--scene", "-2"}, "out of range"},
      {{"--trace-every", "0"}, "out of range"},
      {{"--seconds", "100000", "--dt", "0.0001"}, "more than 100000000 frames"},
      {{"--screenshot", "v.png", "--dt", "0.0001", "--at", "999999"}, "--at 999999 at --dt 0.0001 is more than"},
      {{"--screenshot", "v.png", "--at", "1", "--at", "1e6", "--dt", "0.001"}, "--at 1e+06 at --dt 0.001"},
      {{"--seconds", "0x10"}, "not a finite number"},
      {{"--bogus"}, "--bogus"},
      {{"--platform", "Oculus Go"}, "--platform"},
      {{"--platform", "gear"}, "--platform"},
      {{"--platform", ""}, "--platform"},
  };
  for (const Bad& b : bad) {
    RunOptions o;
    ParseOutcome r = Parse(b.args, o);
    EXPECT_FALSE(r.run) << b.args[0];
    // Written as a number, so a changed constant shows up here. AppTest expects kExitUsage from a
    // whole run given the same "--frames 1e12".
    EXPECT_EQ(r.exitCode, 64) << b.args[0];
    EXPECT_NE(r.message.find(b.msg), std::string::npos) << b.args[0] << ": " << r.message;
  }
}

TEST(CommandLine, HelpListsTheOptionsAndExitsZero) {
  RunOptions o;
  ParseOutcome r = Parse({"--help"}, o);
  // Help also reports that no run follows, as a refusal does; only the exit code, 0 against 64,
  // tells them apart.
  EXPECT_FALSE(r.run);
  EXPECT_EQ(r.exitCode, 0);
  for (const char* opt : {"--frames", "--seconds", "--dt", "--seed", "--scene", "--timeline", "--report", "--trace",
                          "--trace-every", "--watch", "--quiet"})
    EXPECT_NE(r.message.find(opt), std::string::npos) << opt;
}

TEST(CommandLine, FrameBudgetComesFromFramesElseSecondsOverDt) {
  RunOptions o;
  EXPECT_EQ(o.FrameBudget(), 720);  // 10 s at 72 Hz
  o.seconds = 1.0f;
  o.dt = 0.1f;
  // 0.1f is slightly more than 0.1, so the exact quotient is just under 10, and cutting off its
  // fraction would give 9.
  EXPECT_EQ(o.FrameBudget(), 10);
  o.frames = 3;
  // The seconds are still set to 1 here, so this shows that an explicit frame count wins over
  // them.
  EXPECT_EQ(o.FrameBudget(), 3);
}
