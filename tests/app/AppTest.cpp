#include <gtest/gtest.h>

#include "app/HeadlessRunner.h"

using namespace stackfall;

namespace {
bool Parse(std::vector<const char*> args, RunOptions& o, std::string& msg, bool& help) {
  args.insert(args.begin(), "stackfall");
  return ParseArgs(static_cast<int>(args.size()), const_cast<char**>(args.data()), o, msg, help);
}
}  // namespace

TEST(App, ParsesOptionsAndRejectsBadOnes) {
  RunOptions o;
  std::string msg;
  bool help;
  ASSERT_TRUE(Parse({"--frames", "10", "--seed", "7", "--dt", "0.02", "--quiet"}, o, msg, help));
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_FLOAT_EQ(o.dt, 0.02f);
  EXPECT_TRUE(o.quiet);
  struct Bad { std::vector<const char*> args; const char* msg; };
  const Bad bad[] = {{{"--frames"}, "needs"}, {{"--frames", "x"}, "not a number"}, {{"--dt", "0"}, "--dt"},
                     {{"--bogus"}, "unknown option"}};
  for (auto& b : bad) {
    RunOptions x;
    EXPECT_FALSE(Parse(b.args, x, msg, help)) << b.msg;
    EXPECT_NE(msg.find(b.msg), std::string::npos) << msg;
  }
  ASSERT_TRUE(Parse({"--help"}, o, msg, help));
  EXPECT_TRUE(help);
  EXPECT_NE(msg.find("--timeline"), std::string::npos);
}

TEST(App, MissingTimelineIsReportedNotACrash) {
  RunOptions o;
  o.frames = 1;
  o.quiet = true;
  o.timeline = "/nonexistent/timeline.json";
  nlohmann::json report;
  EXPECT_EQ(RunHeadless(o, report), 2);
  EXPECT_NE(report["error"].get<std::string>().find("/nonexistent/timeline.json"), std::string::npos);
}
