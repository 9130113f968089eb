/*
 * Pins down the scenario comparison with two tables: one puts single values through Matches, the
 * other puts whole expected files through Check against one small trace and report. A row that
 * should fail also gives a fragment of its message, looked for anywhere in the text, so the
 * wording around the fragment is free to change. Rows do not depend on each other.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenarios/runner/ScenarioCheck.h"

using nlohmann::json;
using namespace stackfall::scenario;

TEST(ScenarioCheck, MatchesWithinToleranceOnly) {
  struct Case {
    json want, got;
    double tol;
    bool ok;
    const char* why;
  };
  // The tolerance is an absolute difference: 1.00005 is 0.00005 from 1.0 and passes at 1e-4, while
  // 1.001 is 0.001 away and fails. An extra object key passes, an extra array element does not.
  const Case cases[] = {
      {1.0, 1.00005, 1e-4, true, ""},
      {1.0, 1.001, 1e-4, false, "expected 1.0"},
      {25, 25, 0, true, ""},
      {json::array({0, 1, 2}), json::array({0, 1.00001, 2}), 1e-4, true, ""},
      {json::array({0, 1, 2}), json::array({0, 1.5, 2}), 1e-4, false, "[1]:"},
      {json::array({0, 1}), json::array({0, 1, 2}), 1e-4, false, "expected 2 values"},
      {nullptr, nullptr, 0, true, ""},
      {nullptr, 0, 0, false, "expected null"},
      {true, false, 0, false, "expected true"},
      {"Boot", "Boot", 0, true, ""},
      {"Boot", "Game", 0, false, "expected \"Boot\""},
      {json{{"a", 1}}, json{{"a", 1}, {"b", 2}}, 0, true, ""},
      {json{{"a", 1}}, json{{"b", 2}}, 0, false, ".a: missing"},
      {1, "1", 0, false, "expected 1"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(Matches(c.want, c.got, c.tol, why), c.ok) << c.want.dump() << " vs " << c.got.dump();
    // Passing rows leave their fragment empty, and why is not looked at for them.
    if (!c.ok) {
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

TEST(ScenarioCheck, FindsLinesByFrameOrTimeAndReportsByPointer) {
  // The gap between the lines matters: frame 3 has no line, while time 0.7 falls through to the
  // line at 1.0.
  std::vector<json> trace = {{{"frame", 2}, {"time", 0.5}, {"X.v", 1}}, {{"frame", 4}, {"time", 1.0}, {"X.v", 3}}};
  json report = {{"game", {{"balls", 25}}}, {"timeline", {{"marks", {{"play", {{"frame", 2}, {"t", 0.5}}}}}}}};
  struct Case {
    json expected;
    const char* error;
  };  // "" passes
  // With "after", both frame and t are offsets from the mark: play is at 0.5 s, so t 0.2 means 0.7
  // s and finds the line at 1.0, where X.v is 3.
  const Case cases[] = {
      {{{"trace", {{{"frame", 4}, {"values", {{"X.v", 3}}}}}}}, ""},
      {{{"trace", {{{"t", 0.7}, {"values", {{"X.v", 3}}}}}}}, ""},  // the first line at or after t
      {{{"trace", {{{"t", 0.5}, {"values", {{"X.v", 1}}}}}}}, ""},
      {{{"trace", {{{"frame", 3}, {"values", {{"X.v", 3}}}}}}}, "frame 3: not in the trace"},
      {{{"trace", {{{"t", 2.0}, {"values", {{"X.v", 3}}}}}}}, "the trace ends before it"},
      {{{"trace", {{{"frame", 2}, {"values", {{"Y.v", 1}}}}}}}, "Y.v is not in the trace"},
      {{{"trace", {{{"frame", 2}, {"values", {{"X.v", 2}}}}}}}, "frame 2: X.v: expected 2"},
      {{{"trace", {{{"frame", 2}, {"values", {{"X.v", 1.5}}}, {"tolerance", 0.6}}}}}, ""},
      {{{"tolerance", 0.6}, {"trace", {{{"frame", 2}, {"values", {{"X.v", 1.5}}}}}}}, ""},
      {{{"trace", {{{"values", {{"X.v", 1}}}}}}}, "needs \"frame\""},
      // Counted from a mark the run reached (frame 2, 0.5 s): frame 2 after it is frame 4.
      {{{"trace", {{{"after", "play"}, {"frame", 2}, {"values", {{"X.v", 3}}}}}}}, ""},
      {{{"trace", {{{"after", "play"}, {"t", 0.2}, {"values", {{"X.v", 3}}}}}}}, ""},
      {{{"trace", {{{"after", "play"}, {"frame", 0}, {"values", {{"X.v", 3}}}}}}}, "frame 2: X.v: expected 3"},
      {{{"trace", {{{"after", "gallery"}, {"frame", 0}, {"values", {{"X.v", 1}}}}}}}, "never reached the mark"},
      {{{"trace", {{{"after", 3}, {"frame", 0}, {"values", {{"X.v", 1}}}}}}}, "must name a timeline mark"},
      {{{"report", {{"/game/balls", 25}}}}, ""},
      {{{"report", {{"/game/balls", 24}}}}, "report /game/balls: expected 24"},
      {{{"report", {{"/game/lives", 3}}}}, "report /game/lives: missing"},
      {{{"report", {{"game", 3}}}}, "is not a JSON pointer"},
  };
  for (const Case& c : cases) {
    auto errors = Check(c.expected, trace, report);
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(errors.empty()) << c.expected.dump() << ": " << (errors.empty() ? "" : errors[0]);
    } else {
      // Exactly one error, so a single bad expectation is not reported twice. ASSERT stops here on
      // an empty list, which errors[0] below could not index.
      ASSERT_EQ(errors.size(), 1u) << c.expected.dump();
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
  }
}
