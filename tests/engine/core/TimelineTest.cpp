// The timeline's own rules: follow-up events one frame later, and the built-in
// call, pause and resume actions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Timeline.h"
#include "engine/core/TimelineActions.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

// It is a global so that the registered actions and the components can both write to it; SetUp
// empties it because it lives on between tests.
std::vector<std::string> gSeen;  // what the test actions and components saw, "what@frame"

// An action run in frame 3 is noted as "t_tap@3". Before the first frame the count is 0, which is
// why the direct calls further down expect "@0".
void Note(const std::string& what) { gSeen.push_back(what + "@" + std::to_string(Time::FrameCount())); }

// The call action can reach only what Reflect registers here. The three methods cover an int with
// a bool, no arguments, and a float. The level starts at 1, a value no successful call in these
// tests leaves behind, so a refused call can be told by the level still being 1.
class Lamp : public Component {
 public:
  static void Reflect(TypeBuilder<Lamp>& t) {
    t.Field("level", &Lamp::level)
        .Method("Switch", &Lamp::Switch)
        .Method("Reset", &Lamp::Reset)
        .Method("Dim", &Lamp::Dim);
  }
  void Switch(int to, bool loud) {
    level = to;
    Note(loud ? "switch!" : "switch");
  }
  // It leaves no note, so the call test expects an empty string for it.
  void Reset() { level = 0; }
  // The bad-call test passes 1e300, which is beyond the range of float, and expects it to be
  // refused before this cast is reached.
  void Dim(float by) { level -= static_cast<int>(by); }
  void OnApplicationPause(bool paused) override { Note(paused ? "paused" : "resumed"); }
  int level = 1;
};

class TimelineTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    gSeen.clear();
    TypeList().Add<Lamp>("Lamp", 0);
    // Capturing the pointer by value is enough, as it points to a string literal that lives as
    // long as the program.
    for (const char* a : {"t_tap", "t_up", "t_mark"})
      Timeline::RegisterAction(a, [a](const Json& e, std::string& error) {
        // An event with "bad": true fails before it is noted, so a failed action leaves no entry
        // in gSeen.
        if (e.value("bad", false)) {
          error = "bad on purpose";
          return false;
        }
        Note(a);
        return true;
      });
    Timeline::RegisterFollowUp("t_tap", "t_up");
    // Loading refuses an "after" whose mark is not registered, so both names must be known before
    // Load. No test reaches "never"; it stands for a mark that is valid but does not come.
    for (const char* m : {"play", "never"}) Timeline::RegisterMark(m);
  }
  // "test.json" is only the name used in error messages, as the JSON comes from the string. A
  // failed ASSERT here leaves this helper but not the test that called it.
  void Load(const char* json) {
    std::string error;
    ASSERT_TRUE(world->GetSubsystem<Timeline>().LoadJson(Json::parse(json), "test.json", error)) << error;
  }
};

TEST_F(TimelineTest, AFollowUpAppliesInTheNextFrameBeforeThatFramesEvents) {
  Load(R"({"events": [{"frame": 3, "do": "t_tap"}, {"frame": 4, "do": "t_mark"},
                      {"frame": 6, "do": "t_tap", "bad": true}, {"frame": 6, "do": "t_tap"}, {"frame": 6, "do": "t_mark"}]})");
  // Five frames leave the events of frame 6 waiting. Three more run to frame 8, past the follow-up
  // due in frame 7.
  Frames(5);
  EXPECT_FALSE(world->GetSubsystem<Timeline>().finished());
  Frames(3);
  EXPECT_TRUE(world->GetSubsystem<Timeline>().finished());
  // The failed tap fed nothing, so it has no release either.
  EXPECT_EQ(gSeen, (std::vector<std::string>{"t_tap@3", "t_up@4", "t_mark@4", "t_tap@6", "t_mark@6", "t_up@7"}));
  EXPECT_EQ(log->Count(LogLevel::Error, "test.json: event 2: bad on purpose"), 1);
}

TEST_F(TimelineTest, PauseAndResumeNotifyActiveComponents) {
  GameObject::Create("Desk")->AddComponent<Lamp>();
  GameObject* off = GameObject::Create("Shelf");
  off->AddComponent<Lamp>();
  // If the Lamp on the inactive object were notified as well, each entry below would appear twice.
  off->SetActive(false);
  Load(R"({"events": [{"frame": 2, "do": "pause"}, {"frame": 4, "do": "resume"}]})");
  Frames(5);
  EXPECT_EQ(gSeen, (std::vector<std::string>{"paused@2", "resumed@4"}));
}

TEST_F(TimelineTest, CallRunsARegisteredMethodByTypeOrObjectName) {
  Lamp* desk = GameObject::Create("Desk")->AddComponent<Lamp>();
  struct Case {
    const char* event;
    int level;
    const char* seen;
  };
  // The rows share one Lamp and run in order, taking its level from 1 to 3, to 0, to 7. The name
  // before the dot is a component type in the first row and an object in the other two.
  const Case cases[] = {
      {R"({"do": "call", "method": "Lamp.Switch", "args": [3, true]})", 3, "switch!@0"},
      {R"({"do": "call", "method": "Desk.Reset"})", 0, ""},
      {R"({"do": "call", "method": "Desk.Switch", "args": [7, false]})", 7, "switch@0"},
  };
  for (const Case& c : cases) {
    gSeen.clear();
    std::string error;
    ASSERT_TRUE(ApplyCallAction(Json::parse(c.event), error)) << c.event << ": " << error;
    EXPECT_EQ(desk->level, c.level) << c.event;
    EXPECT_EQ(gSeen.empty() ? "" : gSeen[0], c.seen) << c.event;
  }
}

TEST_F(TimelineTest, ABadCallSaysWhatIsMissingAndCallsNothing) {
  Lamp* desk = GameObject::Create("Desk")->AddComponent<Lamp>();
  // An object without a Lamp, so that "Floor.Reset" finds the object but no component with that
  // method.
  GameObject::Create("Floor");
  struct Case {
    const char* event;
    const char* error;
  };
  // When "args" is a list the message gives its length, and when it is not, the value itself: [3]
  // says "got 1" and 3 says "got 3". The numbers 3000000000 and -3000000000 lie outside a 32-bit
  // int, whose largest value is 2147483647.
  const Case cases[] = {
      {R"({"do": "call"})", "needs \"method\""},
      {R"({"do": "call", "method": "Lamp"})", "must be NAME.METHOD"},
      {R"({"do": "call", "method": "Nobody.Reset"})", "\"Nobody\" is neither a component type nor an object"},
      {R"({"do": "call", "method": "Lamp.Explode"})", "Lamp has no registered method \"Explode\""},
      {R"({"do": "call", "method": "Floor.Reset"})", "the object \"Floor\" has no component with a method \"Reset\""},
      {R"({"do": "call", "method": "Lamp.Switch", "args": [3]})", "takes 2 argument(s) as a list, got 1"},
      {R"({"do": "call", "method": "Lamp.Switch", "args": 3})", "takes 2 argument(s) as a list, got 3"},
      {R"({"do": "call", "method": "Lamp.Switch", "args": ["high", true]})", "argument 0: expected a number"},
      {R"({"do": "call", "method": "Lamp.Switch", "args": [2, 1]})", "argument 1: expected true or false"},
      {R"({"do": "call", "method": "Lamp.Switch", "args": [3000000000, true]})", "argument 0: out of range"},
      {R"({"do": "call", "method": "Lamp.Switch", "args": [-3000000000, true]})", "argument 0: out of range"},
      {R"({"do": "call", "method": "Lamp.Dim", "args": [1e300]})", "argument 0: out of range"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ApplyCallAction(Json::parse(c.event), error)) << c.event;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.event << ": " << error;
    // This also covers [2, 1], where the first argument is good: every argument must be converted
    // before the method runs, or the level would be 2 here.
    EXPECT_EQ(desk->level, 1) << c.event;
  }
  // With the last Lamp gone the type is still registered, so the error must say that none exists,
  // not that the name is unknown.
  world->DestroyImmediate(desk->gameObject());
  std::string error;
  EXPECT_FALSE(ApplyCallAction(Json::parse(R"({"do": "call", "method": "Lamp.Reset"})"), error));
  EXPECT_NE(error.find("no Lamp exists now"), std::string::npos) << error;
}

// Events "after" a mark wait for it and count from the frame that reached it;
// only the first reach counts; a mark never reached keeps its events waiting.
TEST_F(TimelineTest, EventsAfterAMarkCountFromTheFrameThatReachedIt) {
  Load(R"({"events": [{"after": "play", "frame": 2, "do": "t_mark"}, {"frame": 2, "do": "t_tap"},
                      {"after": "play", "t": 0.05, "do": "t_mark"}, {"after": "never", "frame": 0, "do": "t_mark"}]})");
  Timeline& tl = world->GetSubsystem<Timeline>();
  // Only the t_tap of frame 2 and its follow-up in frame 3 are due by now. The t_mark listed first
  // has the same frame number but waits for its mark, and fires in frame 4 + 2 = 6.
  Frames(4);
  tl.Reach("play");  // as code does during frame 4
  EXPECT_EQ(tl.marks().at("play").frame, 4);
  Frames(1);
  tl.Reach("play");  // again: the first reach stays
  Frames(4);
  EXPECT_EQ(tl.marks().at("play").frame, 4);
  // 0.05 s after frame 4 is frame 8 at 72 frames a second (8 * 1/72 >= 4/72 + 0.05).
  EXPECT_EQ(gSeen, (std::vector<std::string>{"t_tap@2", "t_up@3", "t_mark@6", "t_mark@8"}));
  // The event after "never" is left. Its frame 0 counts from a mark that has not come, so it is
  // not due at once, and it keeps the timeline from finishing.
  EXPECT_EQ(tl.pendingCount(), 1u);
  EXPECT_FALSE(tl.finished());
}

TEST_F(TimelineTest, SharedTimelinesComeFirstAndAreNamedNotPathed) {
  // A shared timeline under the assets' timelines/ folder, here a temporary one.
  const std::string root = Assets::Root();
  const std::string shared = test::WriteTempFile("shared.json", R"({"events": [{"frame": 1, "do": "t_tap"}]})");
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folders.
  const std::string dir = shared.substr(0, shared.rfind('/')) + "/timeline_assets_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir + "/timelines");
  // The folder is not removed afterwards. Without overwrite_existing, copy_file would throw when a
  // file of an earlier run with the same process id is still there.
  std::filesystem::copy_file(shared, dir + "/timelines/shared.json", std::filesystem::copy_options::overwrite_existing);
  // The stream is a temporary, so the file is closed and complete at the end of this statement,
  // before anything loads it.
  std::ofstream(dir + "/timelines/nested.json") << R"({"use": ["shared"], "events": []})";
  Assets::SetRoot(dir);
  Load(R"({"use": ["shared"], "events": [{"frame": 1, "do": "t_mark"}]})");
  // One event comes from the shared file and one from the test's own list. Both are due in frame
  // 1, and the shared one must run first.
  EXPECT_EQ(world->GetSubsystem<Timeline>().eventCount(), 2u);
  Frames(2);
  EXPECT_EQ(gSeen, (std::vector<std::string>{"t_tap@1", "t_mark@1", "t_up@2"}));
  struct Case {
    const char* json;
    const char* error;
  };
  // The number in "use 0" or "event 0" is the position in that list, counted from 0. The "nested"
  // timeline exists and is valid JSON; it is refused because it has a "use" of its own, so sharing
  // goes one level deep.
  const Case cases[] = {
      {R"({"use": "skip_opening", "events": []})", "\"use\" must be a list"},
      {R"({"use": ["../scenes/Boot"], "events": []})", "test.json: use 0: expected the name of a timeline"},
      {R"({"use": [""], "events": []})", "expected the name of a timeline"},
      {R"({"use": ["no_such_timeline"], "events": []})", "test.json: use 0: "},
      {R"({"use": ["nested"], "events": []})", "a shared timeline cannot \"use\" others"},
      {R"({"events": [{"after": 3, "t": 1, "do": "t_mark"}]})", "test.json: event 0: \"after\" must name a mark"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(world->GetSubsystem<Timeline>().LoadJson(Json::parse(c.json), "test.json", error)) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // The fixture of this file does not restore the asset root, so the test has to do it.
  Assets::SetRoot(root);
}

// A time that would misfire is refused at load: a frame beyond int or below 0
// used to wrap round and fire at once, a mark the game never reaches waits for ever.
TEST_F(TimelineTest, WhensThatCouldNeverMeanWhatTheySayAreRefused) {
  struct Case {
    const char* json;
    const char* error;
  };
  // One bad event refuses the load even when the others are good, as the last row shows: its event
  // 0 is fine and event 1 is at fault.
  const Case cases[] = {
      {R"({"events": [{"frame": 3000000000, "do": "t_mark"}]})",
       "test.json: event 0: \"frame\" must be a whole number from 0 to 2147483647 (found 3000000000)"},
      {R"({"events": [{"frame": -1, "do": "t_mark"}]})", "\"frame\" must be a whole number from 0"},
      {R"({"events": [{"frame": 2.5, "do": "t_mark"}]})", "(found 2.5)"},
      {R"({"events": [{"t": -0.5, "do": "t_mark"}]})",
       "test.json: event 0: \"t\" must be a time in seconds, 0 or more"},
      {R"({"events": [{"frame": 1, "do": "t_mark"}, {"after": "ply", "frame": 1, "do": "t_mark"}]})",
       "test.json: event 1: \"after\" names \"ply\", a mark the game never reaches (its marks: "},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(world->GetSubsystem<Timeline>().LoadJson(Json::parse(c.json), "test.json", error)) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // The top of the range loads, counted from a mark without overflowing.
  Load(R"({"events": [{"after": "play", "frame": 2147483647, "do": "t_mark"}, {"frame": 1, "do": "t_tap"}]})");
  world->GetSubsystem<Timeline>().Reach("play");
  Frames(3);
  // Three frames are far too few for the event at 2147483647. A t_mark here would mean that its
  // frame had wrapped round, or that the good event of the last refused timeline had been kept.
  EXPECT_EQ(gSeen, (std::vector<std::string>{"t_tap@1", "t_up@2"}));
}

}  // namespace
}  // namespace engine
