// The timeline's own rules: follow-up events one frame later, and the built-in
// call, pause and resume actions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Timeline.h"
#include "engine/core/TimelineActions.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/WorldFixture.h"

namespace engine {
namespace {

std::vector<std::string> gSeen;  // what the test actions and components saw, "what@frame"

void Note(const std::string& what) { gSeen.push_back(what + "@" + std::to_string(Time::FrameCount())); }

class Lamp : public Component {
 public:
  static void Reflect(TypeBuilder<Lamp>& t) {
    t.Field("level", &Lamp::level).Method("Switch", &Lamp::Switch).Method("Reset", &Lamp::Reset).Method("Dim", &Lamp::Dim);
  }
  void Switch(int to, bool loud) {
    level = to;
    Note(loud ? "switch!" : "switch");
  }
  void Reset() { level = 0; }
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
    for (const char* a : {"t_tap", "t_up", "t_mark"})
      Timeline::RegisterAction(a, [a](const Json& e, std::string& error) {
        if (e.value("bad", false)) {
          error = "bad on purpose";
          return false;
        }
        Note(a);
        return true;
      });
    Timeline::RegisterFollowUp("t_tap", "t_up");
  }
  void Load(const char* json) {
    std::string error;
    ASSERT_TRUE(world->GetSubsystem<Timeline>().LoadJson(Json::parse(json), "test.json", error)) << error;
  }
};

TEST_F(TimelineTest, AFollowUpAppliesInTheNextFrameBeforeThatFramesEvents) {
  Load(R"({"events": [{"frame": 3, "do": "t_tap"}, {"frame": 4, "do": "t_mark"},
                      {"frame": 6, "do": "t_tap", "bad": true}, {"frame": 6, "do": "t_tap"}, {"frame": 6, "do": "t_mark"}]})");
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
  off->SetActive(false);
  Load(R"({"events": [{"frame": 2, "do": "pause"}, {"frame": 4, "do": "resume"}]})");
  Frames(5);
  EXPECT_EQ(gSeen, (std::vector<std::string>{"paused@2", "resumed@4"}));
}

TEST_F(TimelineTest, CallRunsARegisteredMethodByTypeOrObjectName) {
  Lamp* desk = GameObject::Create("Desk")->AddComponent<Lamp>();
  struct Case { const char* event; int level; const char* seen; };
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
  GameObject::Create("Floor");
  struct Case { const char* event; const char* error; };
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
    EXPECT_EQ(desk->level, 1) << c.event;
  }
  world->DestroyImmediate(desk->gameObject());
  std::string error;
  EXPECT_FALSE(ApplyCallAction(Json::parse(R"({"do": "call", "method": "Lamp.Reset"})"), error));
  EXPECT_NE(error.find("no Lamp exists now"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
