// The keyboard and mouse timeline actions, applied straight to an InputState.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/input/InputActions.h"

using namespace engine;

namespace {
// Several actions are fed before one latch, as in a busy frame, and the state is read only after
// it.
TEST(InputActions, EachActionFeedsTheStateItNames) {
  InputState s;
  std::string error;
  // An ASSERT leaves only this lambda, so the actions after a failed one are still applied.
  auto apply = [&](const char* json) {
    ASSERT_TRUE(ApplyInputAction(Json::parse(json), s, error)) << json << ": " << error;
  };
  apply(R"({"do": "key_press", "key": "LeftAlt"})");
  apply(R"({"do": "key_tap", "key": "Escape"})");
  apply(R"({"do": "mouse_press", "button": "right"})");
  // No button is named here; the check on the left button below shows that it is the default.
  apply(R"({"do": "mouse_tap"})");
  apply(R"({"do": "mouse_move", "dx": 1.5})");
  // Moves add up within a frame and a missing dy counts as 0: 1.5 + 0.5 = 2 and 0 - 2 = -2.
  apply(R"({"do": "mouse_move", "dx": 0.5, "dy": -2})");
  apply(R"({"do": "mouse_scroll", "dy": 1})");
  apply(R"({"do": "mouse_position", "x": 640, "y": 360})");
  s.Latch();
  EXPECT_EQ(s.keyState(KeyCode::LeftAlt).Code(), std::string("HD"));
  EXPECT_EQ(s.keyState(KeyCode::Escape).Code(), std::string("DU"));
  EXPECT_EQ(s.mouseButtonState(MouseButton::Right).Code(), std::string("HD"));
  EXPECT_EQ(s.mouseButtonState(MouseButton::Left).Code(), std::string("DU"));
  EXPECT_EQ(s.mouseDelta(), (Vector2{2.0f, -2.0f}));
  EXPECT_EQ(s.scrollDelta(), 1.0f);
  EXPECT_EQ(s.mousePosition(), (Vector2{640, 360}));

  apply(R"({"do": "key_release", "key": "LeftAlt"})");
  apply(R"({"do": "mouse_release", "button": "right"})");
  // The second latch drops the earlier H and D, so a key released now shows U alone.
  s.Latch();
  EXPECT_EQ(s.keyState(KeyCode::LeftAlt).Code(), std::string("U"));
  EXPECT_EQ(s.mouseButtonState(MouseButton::Right).Code(), std::string("U"));
}

struct BadEvent {
  const char* json;
  const char* expect;  // fragment of the error
};

TEST(InputActions, BadEventsSayWhatToChangeAndFeedNothing) {
  const BadEvent cases[] = {
      {R"({"do": "key_press"})", "field \"key\" is missing"},
      {R"({"do": "key_press", "key": 5})", "field \"key\" must be a string"},
      {R"({"do": "key_tap", "key": "Escap"})", "unknown key \"Escap\""},
      {R"({"do": "mouse_press", "button": "side"})", "unknown mouse button \"side\""},
      {R"({"do": "mouse_move", "dx": "far"})", "field \"dx\" must be a number"},
      {R"({"do": "mouse_scroll"})", "field \"dy\" is missing"},
      {R"({"do": "mouse_position", "x": 1})", "field \"y\" is missing"},
      {R"({"do": "jump"})", "\"jump\" is not a keyboard or mouse action"},
      {R"([1, 2])", "an event must be an object"},
  };
  for (const BadEvent& c : cases) {
    // A new state for each case keeps one event's leftovers from hiding or causing a failure in
    // the next.
    InputState s;
    std::string error;
    EXPECT_FALSE(ApplyInputAction(Json::parse(c.json), s, error)) << c.json;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.json << " gave: " << error;
    // Feeds stay hidden until a latch, so without this the checks below would pass even if the bad
    // event had pressed a key.
    s.Latch();
    EXPECT_FALSE(s.anyKey());
    EXPECT_EQ(s.Snapshot()["keys"], Json::object());
  }
}
}  // namespace
