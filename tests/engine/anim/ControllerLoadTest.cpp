// Controller and clip files: what a good file becomes, and the errors bad
// ones give (each names the file and the place).
#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviour.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;
using namespace engine::anim;
using namespace engine::test;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class ControllerFiles : public AnimWorld {};

TEST_F(ControllerFiles, AGoodFileBecomesParametersLayersStatesAndSlots) {
  auto c = Controller("controllers/trigger.json");
  // Stops here if the load failed, since the lines below dereference the controller.
  ASSERT_TRUE(c);
  // The name is the file's name without folder or extension.
  EXPECT_EQ(c->name, "trigger");
  ASSERT_EQ(c->parameters.size(), 5u);
  // FindParameter gives an index into the parameters list, not the parameter itself.
  EXPECT_EQ(c->parameters[c->FindParameter("Start")].type, ParameterType::Trigger);
  EXPECT_EQ(c->parameters[c->FindParameter("Speed")].defaultFloat, 1.5f);
  EXPECT_EQ(c->parameters[c->FindParameter("Count")].defaultInt, 3);
  ASSERT_EQ(c->layers.size(), 1u);
  const AnimatorLayer& l = c->layers[0];
  EXPECT_EQ(l.name, "Base Layer");
  // States refer to each other by index, and the indices are signed, hence the casts throughout
  // this test.
  EXPECT_EQ(l.states[static_cast<size_t>(l.defaultState)].name, "A");
  // The clip named by path is the shared clip asset; the inline one is the state's own.
  std::string err;
  // Compares pointers, not contents: loading the path again must give the very clip the state
  // holds.
  EXPECT_EQ(l.states[0].clip, Assets::Load<AnimationClip>("clips/slide.json", err));
  EXPECT_EQ(l.states[0].clip->length(), 1.0f);
  EXPECT_EQ(l.states[1].tag, "moving");
  ASSERT_EQ(l.states[0].transitions.size(), 1u);
  // A state lists indices into its layer's transitions, and a transition's target is again an
  // index, into the layer's states. Here 1 is B.
  EXPECT_EQ(l.transitions[static_cast<size_t>(l.states[0].transitions[0])].to, 1);
  // Two distinct animated properties across the states: two slots.
  ASSERT_EQ(c->slots.size(), 2u);
  // Slots belong to the controller, not to a state: a property takes one slot however many states
  // animate it.
  EXPECT_EQ(c->slots[0].kind, TrackKind::LocalPosition);
  EXPECT_EQ(c->slots[1].kind, TrackKind::LocalScale);
}

TEST_F(ControllerFiles, AnyStateTransitionsAreListedApart) {
  auto c = Controller("controllers/params.json");
  ASSERT_TRUE(c);
  const AnimatorLayer& l = c->layers[0];
  ASSERT_EQ(l.anyState.size(), 1u);
  // A transition from any state has no source, which is stored as -1. Code that indexes the states
  // by from must check for it first.
  EXPECT_EQ(l.transitions[static_cast<size_t>(l.anyState[0])].from, -1);
  EXPECT_EQ(l.states[static_cast<size_t>(l.transitions[static_cast<size_t>(l.anyState[0])].to)].name, "Kicked");
}

// One broken file: its text, and a fragment that the error must contain. The fragment need not be
// the whole message.
struct BadFile {
  std::string what;
  std::string json;
  std::string expect;
};

// Builds a tag of nested empty arrays: for 2 levels it is [[]]. The brackets balance, so the text
// is well-formed JSON and can only be refused for its depth or its type, not its syntax.
std::string DeepStates(int levels) {
  return R"({"states": [{"name": "A", "tag": )" + std::string(levels, '[') + std::string(levels, ']') + "}]}";
}

// The rows go from broken syntax through unknown, missing and duplicate names to values out of
// range. Where a file has several lists, the expected text also holds the position, such as
// transitions[0], so that an error pointing at the wrong element fails.
TEST_F(ControllerFiles, BadFilesGiveAnErrorNamingTheFileAndThePlace) {
  const BadFile cases[] = {
      {"not json", "{", "not valid JSON"},
      {"unknown top key", R"({"states": [{"name": "A"}], "stats": 1})", "unknown key \"stats\""},
      {"no states", R"({"parameters": []})", "a layer needs a non-empty \"states\" list"},
      {"state without name", R"({"states": [{"clip": null}]})", "states[0]: a state needs a \"name\""},
      {"duplicate state", R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1]: \"A\" is used twice"},
      {"unknown default", R"({"defaultState": "B", "states": [{"name": "A"}]})", "defaultState: no state \"B\""},
      {"bad parameter type", R"({"parameters": [{"name": "p", "type": "colour"}], "states": [{"name": "A"}]})",
       "parameters[0]: type must be"},
      {"duplicate parameter",
       R"({"parameters": [{"name": "p", "type": "bool"}, {"name": "p", "type": "int"}], "states": [{"name": "A"}]})",
       "parameters[1]: \"p\" is declared twice"},
      {"undeclared condition parameter",
       R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}]})",
       "transitions[0]: conditions: [0]: parameter \"Go\" is not declared"},
      {"mode that does not fit",
       R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "t", "mode": "greater", "threshold": 1}]}]})",
       "mode \"greater\" does not fit parameter \"t\""},
      {"float without threshold",
       R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "f", "mode": "less"}]}]})",
       "needs a numeric \"threshold\""},
      {"transition to nowhere",
       R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "exitTime": 1}]})",
       "transitions[0]: to: no state \"Z\""},
      {"transition that can never fire",
       R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
       "\"A\" to \"B\" needs a condition or an exit time"},
      {"missing clip file", R"({"states": [{"name": "A", "clip": "clips/none.json"}]})",
       "clips/none.json: file not found"},
      {"property a clip cannot drive",
       R"({"states": [{"name": "A", "clip": {"curves": [{"property": "localPosition.w", "keys": [[0, 1]]}]}}]})",
       "\"A\" clip: curves[0]: cannot animate \"localPosition.w\""},
      {"enabled without component",
       R"({"states": [{"name": "A", "clip": {"curves": [{"path": "x", "property": "enabled", "keys": [[0, 1]]}]}}]})",
       "\"enabled\" needs the \"component\""},
      {"curve without keys", R"({"states": [{"name": "A", "clip": {"curves": [{"property": "active"}]}}]})",
       "curves[0]: needs \"keys\""},
      {"same channel twice",
       R"({"states": [{"name": "A", "clip": {"curves": [{"property": "active", "keys": [[0, 1]]}, {"property": "active", "keys": [[0, 0]]}]}}]})",
       "is animated twice"},
      {"unknown behaviour", R"({"states": [{"name": "A", "behaviours": [{"type": "Nope"}]}]})",
       "unknown state behaviour type \"Nope\""},
      {"bad layer weight", R"({"layers": [{"weight": "heavy", "states": [{"name": "A"}]}]})", "layers[0]: weight:"},
      {"material slot beyond int",
       R"({"states": [{"name": "A", "clip": {"curves": [{"property": "material[99999999999]._Color.r", "keys": [[0, 1]]}]}}]})",
       "material slot 99999999999 in \"material[99999999999]._Color.r\" is too large"},
      {"int threshold beyond int",
       R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "n", "mode": "equals", "threshold": 3e9}]}]})",
       "conditions: [0]: threshold 3000000000.0 is outside the range of int parameter \"n\""},
      {"int threshold far below int",
       R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}, {"name": "B"}],
           "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "n", "mode": "less", "threshold": -1e300}]}]})",
       "conditions: [0]: threshold: out of range: -1e+300"},
      {"states nested tens of thousands deep", DeepStates(30000), "nested deeper than 256 levels"},
  };
  for (const auto& c : cases) {
    // The distance from the start of the array is the row's index, which gives each row a file of
    // its own. This needs c to be a reference: a copy would not lie inside the array. Separate
    // names also keep one row's load from being mistaken for another's.
    std::string path = Write("bad_" + std::to_string(&c - cases) + ".json", c.json);
    std::string err;
    auto ctl = Assets::Load<AnimatorController>(path, err);
    EXPECT_FALSE(ctl) << c.what;
    // Write returned the full path, and the error must repeat it as it was given to Load.
    EXPECT_NE(err.find(path), std::string::npos) << c.what << ": the error names no file: " << err;
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.what << " gave: " << err;
  }
}

TEST_F(ControllerFiles, MaterialPropertiesParseIntoSlotNameAndChannel) {
  // The outputs start at values that no successful parse below gives for channel and index, so a
  // parser that left them alone would be noticed.
  TrackKind kind{};
  int channel = -1, index = -1;
  std::string name, err;
  // The 2 in brackets is the material slot and goes to index. The channel comes from the suffix,
  // counted r = 0, g = 1, b = 2, so the two numbers agree here only by coincidence.
  ASSERT_TRUE(ParseAnimatedProperty("material[2]._TintColor.b", kind, channel, index, name, err)) << err;
  EXPECT_EQ(kind, TrackKind::MaterialColor);
  EXPECT_EQ(channel, 2);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(name, "_TintColor");
  // Without brackets the slot is 0, and without a channel suffix the property is a float rather
  // than a colour.
  ASSERT_TRUE(ParseAnimatedProperty("material._Glossiness", kind, channel, index, name, err)) << err;
  EXPECT_EQ(kind, TrackKind::MaterialFloat);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(name, "_Glossiness");
  // A slot has to be a number.
  EXPECT_FALSE(ParseAnimatedProperty("material[x]._Color.a", kind, channel, index, name, err));
  // A property name has to follow the dot.
  EXPECT_FALSE(ParseAnimatedProperty("material.", kind, channel, index, name, err));
}

}  // namespace
