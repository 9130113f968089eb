// Tree files: what a good one becomes, and the error each kind of fault gives
// (every one names the file and the node).
#include <gtest/gtest.h>

#include "engine/bt/TreeAsset.h"
#include "engine/bt/Wait.h"
#include "tests/engine/bt/BtFixture.h"
#include "tests/support/TestNames.h"

using namespace engine;
using namespace engine::bt;
using namespace engine::bt::test;

namespace {

class TreeFiles : public BtWorld {};

// Depth first means a node's whole subtree is numbered before its next sibling: Top is 0, Invert
// 1, the Probe below it 2 and Wait 3. That is why Top's children are 1 and 3, not 1 and 2.
TEST_F(TreeFiles, AGoodFileBecomesVariablesAndNodesInDepthFirstOrder) {
  auto t = Tree(R"({"variables": [{"name": "target", "type": "SharedGameObject"},
                                  {"name": "range", "type": "SharedFloat", "value": 2.5}],
                    "root": {"type": "Selector", "name": "Top", "children": [
                      {"type": "Invert", "children": [{"type": "Probe", "fields": {"id": "a"}}]},
                      {"type": "Wait", "fields": {"waitTime": {"variable": "range"}}}]}})");
  ASSERT_TRUE(t);
  // The tree's name comes from the file name "test.json" that the fixture's Tree passes, without
  // its extension; "Top" is only the root node's label.
  EXPECT_EQ(t->name, "test");
  ASSERT_EQ(t->variables.size(), 2u);
  EXPECT_EQ(t->variables[1].kind, VariableKinds::Of<SharedFloat>());
  ASSERT_EQ(t->nodes.size(), 4u);
  EXPECT_EQ(t->nodes[0].label, "Top");
  EXPECT_EQ(t->nodes[0].children, (std::vector<int>{1, 3}));
  // The path counts children from zero at each level and is the same form the load errors use to
  // point at a node.
  EXPECT_EQ(t->nodes[2].where, "root.children[0].children[0]");
  // A node without a "name" takes its type as its label.
  EXPECT_EQ(t->nodes[3].label, "Wait");
}

TEST_F(TreeFiles, EachTreeBindsItsOwnVariables) {
  const char* json = R"({"variables": [{"name": "range", "type": "SharedFloat", "value": 2.5}],
                         "root": {"type": "Wait", "fields": {"waitTime": {"variable": "range"}}}})";
  BehaviorTree* a = Spawn(json, "A");
  BehaviorTree* b = Spawn(json, "B");
  // Writing through one tree must leave the other at the authored 2.5, although both were built
  // from the same text.
  a->GetVariable<SharedFloat>("range")->value = 7;
  EXPECT_EQ(b->GetVariable<SharedFloat>("range")->value, 2.5f);
  // The wait's field is a view of its own tree's variable, not a copy.
  auto* wait = dynamic_cast<Wait*>(a->instance().root());
  // The cast gives null if the root is not a Wait, so this has to stop the test before wait is
  // used.
  ASSERT_TRUE(wait);
  EXPECT_EQ(wait->waitTime->value, 7.0f);
  EXPECT_EQ(a->GetVariable<SharedInt>("range"), nullptr);  // wrong kind: none
}

TEST_F(TreeFiles, TheResetStepRunsBeforeTheAuthoredValues) {
  // Resetting unbinds its field when built; the file's binding comes after and stays.
  BehaviorTree* bt = Spawn(R"({"variables": [{"name": "v", "type": "SharedFloat"}],
                               "root": {"type": "Sequence", "children": [
                                 {"type": "Resetting", "fields": {"field": {"variable": "v"}}},
                                 {"type": "Resetting"}]}})");
  // Tasks keep the depth-first order of the nodes: 0 is the Sequence, 1 the bound Resetting and 2
  // the one without fields. The last shows that the binding of task 1 comes from the file and not
  // from a default.
  auto& tasks = bt->instance().tasks();
  EXPECT_TRUE(static_cast<Resetting*>(tasks[1].get())->field.bound());
  EXPECT_FALSE(static_cast<Resetting*>(tasks[2].get())->field.bound());
}

// One faulty tree: what names the test case, and expect is a piece of the error text, not all of
// it. The json is a std::string because several rows are put together at run time.
struct BadTree {
  const char* what;
  std::string json;
  const char* expect;
};

// Wraps one Probe in the given number of Invert nodes, so the tree is levels + 1 nodes deep:
// Nested(2) is Invert, Invert, Probe.
std::string Nested(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"type": "Invert", "children": [)";
  s += R"({"type": "Probe"})";
  for (int i = 0; i < levels; ++i) s += "]}";
  return R"({"root": )" + s + "}";
}

// One Sequence over the given number of probes, so the tree has children + 1 nodes.
std::string Wide(int children) {
  std::string s = R"({"root": {"type": "Sequence", "children": [)";
  // The comma goes before each child but the first, as JSON allows none after the last.
  for (int i = 0; i < children; ++i) s += std::string(i ? "," : "") + R"({"type": "Probe"})";
  return s + "]}}";
}

class BadTrees : public TreeFiles, public ::testing::WithParamInterface<BadTree> {};

TEST_P(BadTrees, FailWithAnErrorNamingTheFileAndTheNode) {
  std::string error;
  auto t = TreeAsset::FromText(GetParam().json, "ai/bad.json", error);
  EXPECT_FALSE(t);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // error begins with the file name.
  EXPECT_EQ(error.rfind("ai/bad.json: ", 0), 0u) << error;
  EXPECT_NE(error.find(GetParam().expect), std::string::npos) << error;
}

// The opening of a tree left unclosed: a row appends its children and then "]}}" to close the
// list, the root and the file.
const std::string kSeq = R"({"root": {"type": "Sequence", "children": [)";

// Errors about a node start with its path, followed by its type in brackets once that is known:
// "root.children[0] (Probe)", but plain "root.children[1]" for the unknown type Fly. The "rooot"
// row also lacks a root, so the unknown key has to be reported first. The limit rows are built
// from the constants of TreeAsset but expect the numbers in words, so a changed limit needs new
// texts here. Each goes just past its limit: 64 Inverts and a Probe make 65 levels, and 4096
// probes under a Sequence make 4097 nodes.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadTrees,
    ::testing::Values(
        BadTree{"not an object", "[1]", "a tree must be a JSON object"},
        BadTree{"not JSON", "{\"root\": ", "ai/bad.json"},
        BadTree{"no root", R"({"variables": []})", "no \"root\" node"},
        BadTree{"unknown top key", R"({"rooot": {}})", "unknown key \"rooot\""},
        BadTree{"unknown task", kSeq + R"({"type": "Probe"}, {"type": "Fly"}]}})",
                "root.children[1]: unknown task type \"Fly\""},
        BadTree{"node without type", kSeq + R"({"fields": {}}]}})", "root.children[0]: a node needs a \"type\""},
        BadTree{"unknown node key", R"({"root": {"type": "Probe", "child": []}})",
                "root (Probe): unknown key \"child\""},
        BadTree{"unknown field", kSeq + R"({"type": "Probe", "fields": {"colour": 1}}]}})",
                "root.children[0] (Probe): Probe has no field \"colour\""},
        BadTree{"field of the wrong shape", kSeq + R"({"type": "Probe", "fields": {"runningTicks": "two"}}]}})",
                "root.children[0] (Probe): runningTicks:"},
        BadTree{"enum by number", R"({"root": {"type": "Probe", "fields": {"result": 2}}})", "root (Probe): result:"},
        BadTree{"unknown variable", kSeq + R"({"type": "Wait", "fields": {"waitTime": {"variable": "t"}}}]}})",
                "root.children[0] (Wait): waitTime: unknown variable \"t\""},
        BadTree{"variable of another kind",
                R"({"variables": [{"name": "t", "type": "SharedInt"}],
                    "root": {"type": "Wait", "fields": {"waitTime": {"variable": "t"}}}})",
                "waitTime: variable \"t\" is a SharedInt, the field takes a SharedFloat"},
        BadTree{"own value of the wrong shape", R"({"root": {"type": "Wait", "fields": {"waitTime": [1, 2]}}})",
                "root (Wait): waitTime:"},
        BadTree{"missing required field", R"({"root": {"type": "Needy"}})",
                "root (Needy): the required field \"must\" is missing"},
        BadTree{"decorator with two children",
                R"({"root": {"type": "Invert", "children": [{"type": "Probe"}, {"type": "Probe"}]}})",
                "root (Invert): a decorator needs exactly one child, has 2"},
        BadTree{"decorator without a child", R"({"root": {"type": "Repeat"}})",
                "a decorator needs exactly one child, has 0"},
        BadTree{"composite without children", R"({"root": {"type": "Parallel", "children": []}})",
                "root (Parallel): a composite needs at least one child"},
        BadTree{"leaf with children", R"({"root": {"type": "Wait", "children": [{"type": "Probe"}]}})",
                "root (Wait): only composites and decorators have children"},
        BadTree{"unknown variable type",
                R"({"variables": [{"name": "a", "type": "SharedColour"}], "root": {"type": "Probe"}})",
                "variables[0]: unknown variable type \"SharedColour\""},
        BadTree{"variable declared twice",
                R"({"variables": [{"name": "a", "type": "SharedInt"}, {"name": "a", "type": "SharedFloat"}],
                    "root": {"type": "Probe"}})",
                "variables[1]: \"a\" is declared twice"},
        BadTree{
            "variable value of the wrong shape",
            R"({"variables": [{"name": "a", "type": "SharedVector3", "value": [1, 2]}], "root": {"type": "Probe"}})",
            "variables[0]: value:"},
        BadTree{
            "object reference in a tree file",
            R"({"variables": [{"name": "a", "type": "SharedGameObject", "value": {"object": 3}}], "root": {"type": "Probe"}})",
            "variables[0]: value: reference to object 3"},
        BadTree{"too deep", Nested(TreeAsset::kMaxDepth), "nested deeper than 64 nodes"},
        BadTree{"too many nodes", Wide(static_cast<int>(TreeAsset::kMaxNodes)), "more than 4096 nodes"},
        BadTree{"too big", R"({"name": ")" + std::string(TreeAsset::kMaxFileBytes, 'x') + R"("})",
                "a tree file may have at most 1048576"}),
    engine::test::ByField(&BadTree::what));

// The counterpart of the "too deep" row: 63 Inverts and the Probe make exactly 64 levels, which is
// still allowed.
TEST_F(TreeFiles, TheDeepestAllowedTreeLoads) {
  std::string error;
  EXPECT_TRUE(TreeAsset::FromText(Nested(TreeAsset::kMaxDepth - 1), "ai/deep.json", error)) << error;
}

TEST_F(TreeFiles, AMissingFileNamesItself) {
  std::string error;
  // This goes through LoadAsset, which reads from disk, where the other tests hand over the text
  // themselves. The path must come back whole in the error.
  EXPECT_FALSE(TreeAsset::LoadAsset("/nonexistent/ai/none.json", error));
  EXPECT_NE(error.find("/nonexistent/ai/none.json: file not found"), std::string::npos) << error;
}

}  // namespace
