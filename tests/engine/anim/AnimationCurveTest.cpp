// Curves evaluated by code: Hermite segments with tangents, steps, wrap modes
// and the file format (keys without tangents are piecewise linear).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationCurve.h"

using namespace engine;
using namespace engine::anim;

namespace {

// One row of the evaluation table: the curve is sampled at t, and what labels the row in a failure
// message.
struct CurveCase {
  const char* what;
  AnimationCurve curve;
  float t;
  float expect;
};

// The ease row worked through: at s = 0.25, 3s^2 - 2s^3 is 0.1875 - 0.03125 = 0.15625. The row
// with keys out of order gives 5 only if sorting puts (0, 0) before (1, 10), a line of slope 10.
TEST(AnimationCurve, EvaluatesHermiteSegmentsWithTheirTangents) {
  const float inf = std::numeric_limits<float>::infinity();
  const CurveCase cases[] = {
      {"no keys", AnimationCurve(), 0.3f, 0.0f},
      {"one key holds its value", AnimationCurve({{1, 4}}), 7.0f, 4.0f},
      {"linear middle", AnimationCurve::Linear(0, 0, 2, 4), 0.5f, 1.0f},
      {"flat tangents ease: 3s^2 - 2s^3 at a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"flat tangents ease is symmetric", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      // h10(0.5) = 0.125: an out tangent of 8 over a 1 s segment lifts the middle by 1.
      {"out tangent lifts the segment", AnimationCurve({{0, 0, 0, 8}, {1, 0, 0, 0}}), 0.5f, 1.0f},
      // h11(0.5) = -0.125: the in tangent is scaled by the segment's length (2 s).
      {"in tangent scaled by segment length", AnimationCurve({{0, 0, 0, 0}, {2, 0, 4, 0}}), 1.0f, -1.0f},
      {"infinite tangent steps", AnimationCurve({{0, 1, 0, inf}, {1, 5, 0, 0}}), 0.99f, 1.0f},
      {"before the first key: clamped", AnimationCurve::Linear(1, 2, 3, 6), -5.0f, 2.0f},
      {"after the last key: clamped", AnimationCurve::Linear(1, 2, 3, 6), 9.0f, 6.0f},
      {"keys out of order are sorted", AnimationCurve({{1, 10, 10, 10}, {0, 0, 10, 10}}), 0.5f, 5.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expect, 1e-5f) << c.what;
}

TEST(AnimationCurve, WrapModesRepeatOrBounceOutsideTheKeys) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  // Loop drops whole passes of the one-second curve, so 2.25 reads the curve at 0.25.
  c.postWrapMode = CurveWrapMode::Loop;
  EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
  // PingPong plays the second pass backwards: 1.25 lies 0.25 into it, which reads the curve at 1 -
  // 0.25 = 0.75.
  c.postWrapMode = CurveWrapMode::PingPong;
  EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
  // The mode before the first key is independent of the one after the last: -0.25 loops to 0.75
  // while postWrapMode is still PingPong.
  c.preWrapMode = CurveWrapMode::Loop;
  EXPECT_NEAR(c.Evaluate(-0.25f), 0.75f, 1e-5f);
}

// Held evaluation never blends. At 0.99 the key at 0 still rules, and at exactly 1.0 the key there
// takes over. Times before the first key give the first key's value.
TEST(AnimationCurve, HeldEvaluationTakesTheLastKeyAtOrBefore) {
  AnimationCurve c({{0, 0}, {1, 1}, {2, 0}});
  EXPECT_EQ(c.EvaluateHeld(0.99f), 0.0f);
  EXPECT_EQ(c.EvaluateHeld(1.0f), 1.0f);
  EXPECT_EQ(c.EvaluateHeld(1.5f), 1.0f);
  EXPECT_EQ(c.EvaluateHeld(-1.0f), 0.0f);
  EXPECT_EQ(c.EvaluateHeld(5.0f), 0.0f);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrder) {
  AnimationCurve c;
  c.AddKey(2, 20);
  c.AddKey(0, 0);
  // AddKey returns the index at which the key landed: time 1 goes between 0 and 2, hence 1.
  EXPECT_EQ(c.AddKey(1, 10), 1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c.keys()[0].time, 0.0f);
  EXPECT_EQ(c.keys()[2].time, 2.0f);
  c.RemoveKey(0);
  // Removing index 0 shifts the others down, so the key at time 1 is now first.
  EXPECT_EQ(c.keys()[0].value, 10.0f);
}

Json Parse(const char* text) { return Json::parse(text); }

TEST(AnimationCurve, FileKeysWithoutTangentsArePiecewiseLinear) {
  LoadContext c{"curve.json", 0, "", nullptr, ""};
  AnimationCurve curve;
  ASSERT_TRUE(AnimationCurve::FromJson(Parse("[[0, 0], [1, 2], [3, 0]]"), curve, c)) << c.error;
  // The first segment climbs 2 in one second, so 0.5 gives 1. The second falls from 2 to 0 over
  // two seconds, giving 1 at 2.0 and 0.5 at 2.5.
  EXPECT_NEAR(curve.Evaluate(0.5f), 1.0f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(2.0f), 1.0f, 1e-5f);
  EXPECT_NEAR(curve.Evaluate(2.5f), 0.5f, 1e-5f);
}

// One list mixes both key forms: an object with named fields, and an array of time, value and two
// tangents.
TEST(AnimationCurve, FileFormsReadTangentsStepsAndWrapModes) {
  LoadContext c{"curve.json", 0, "", nullptr, ""};
  AnimationCurve curve;
  ASSERT_TRUE(AnimationCurve::FromJson(
      Parse(R"({"keys": [{"time": 0, "value": 1, "outTangent": "step"}, [1, 5, 0, 0]], "postWrapMode": "Loop"})"),
      curve, c))
      << c.error;
  EXPECT_EQ(curve.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(curve.postWrapMode, CurveWrapMode::Loop);
  // 1.5 loops back to 0.5, inside the step that holds 1. A clamped curve would give 5 here.
  EXPECT_EQ(curve.Evaluate(1.5f), 1.0f);
  AnimationCurve back;
  // Writing the curve out and reading it back must keep both the step and the wrap mode.
  ASSERT_TRUE(AnimationCurve::FromJson(curve.ToJson(), back, c)) << c.error;
  EXPECT_EQ(back.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(back.postWrapMode, CurveWrapMode::Loop);
}

TEST(AnimationCurve, BadFileDataSaysWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"5", "expected a list of keys"},
      {"[[0]]", "key 0: a key is [time, value]"},
      {"[[0, 1], [\"a\", 2]]", "key 1: a key's time and value must be numbers"},
      {"[[0, 1, 0, \"x\"]]", "key 0: a tangent must be a number or \"step\""},
      {"{\"keys\": [], \"postWrapMode\": \"Spin\"}", "postWrapMode: unknown wrap mode \"Spin\""},
      {"{\"kees\": []}", "a curve object needs \"keys\""},
      {"[{\"time\": 0, \"value\": 1, \"speed\": 2}]", "unknown key \"speed\""},
  };
  for (auto& [json, expect] : cases) {
    // A fresh context for each row, so an error left by one row cannot satisfy the next.
    LoadContext c{"curve.json", 0, "", nullptr, ""};
    AnimationCurve curve;
    EXPECT_FALSE(AnimationCurve::FromJson(Parse(json), curve, c)) << json;
    EXPECT_NE(c.error.find(expect), std::string::npos) << json << " gave: " << c.error;
  }
}

}  // namespace
