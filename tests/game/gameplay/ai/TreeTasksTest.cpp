// The game's tree tasks, each on a one-task tree on an owner at the origin
// facing +z, driven one tick a frame; the tables hold the edges that matter
// (exactly at a limit fails), the faults (an unbound or empty variable fails)
// and the game's variable kinds as tree files write them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/bt/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/ai/SharedEnum.h"
#include "game/gameplay/ai/SharedType.h"
#include "game/gameplay/ai/SharedVector3List.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/TestNames.h"
#include "tests/support/WorldFixture.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::bt::BehaviorTree;
using engine::bt::SharedGameObject;
using engine::bt::TaskStatus;
using engine::bt::TreeAsset;

// Turns small JSON trees into running components and checks the status each task ends a frame
// with. The variable list below is pasted in front of every root task that Run receives, so a task
// can bind to a variable by name. Run loads the text and puts the tree on a new owner, the test
// then fills variables through GetVariable, and Tick or Frames runs the world before the status is
// read. That order matters, because a value set after the frame comes too late for the task.
// Tables feed the parameterised tests, while the plain ones compare several trees in one world.
const char* kVariables = R"([{"name": "target", "type": "SharedGameObject"},
                             {"name": "pos", "type": "SharedVector3", "value": [0, 0, 3]},
                             {"name": "index", "type": "SharedInt"},
                             {"name": "out", "type": "SharedVector3", "value": [9, 9, 9]},
                             {"name": "list", "type": "SharedVector3List"},
                             {"name": "tag", "type": "SharedString", "value": "AI"}])";

class TreeTasks : public engine::test::WorldFixture {
 protected:
  // Types are registered before any test body runs, since the JSON names tasks, variable kinds and
  // held types such as "Ball" by their text.
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
  }
  /// An owner at the origin running a tree whose root is task (JSON) with the variables above.
  BehaviorTree* Run(const std::string& task) {
    // TreeAsset::FromText fills this with the reason when it rejects the text, and the expectation
    // below prints it.
    std::string error;
    // The task goes in unquoted as a whole JSON object, so the result reads {"variables": [...],
    // "root": {...}}. A stray brace in a test's task therefore shows up as a load error here.
    auto tree = TreeAsset::FromText(std::string(R"({"variables": )") + kVariables + R"(, "root": )" + task + "}",
                                    "ai/test.json", error);
    // A non-fatal check, because gtest's ASSERT macros need a function that returns void and this
    // one returns the component.
    EXPECT_TRUE(tree) << error;
    GameObject* owner = GameObject::Create("Owner");
    auto* bt = owner->AddComponent<BehaviorTree>();
    bt->SetTree(tree);
    return bt;
  }
  GameObject* At(Vector3 p, const std::string& name = "Target") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(p);
    return go;
  }
  // Runs one frame of the whole world, so other trees in the test tick too. With a single task as
  // the root, the tree's status is that task's result.
  TaskStatus Tick(BehaviorTree* bt, float dt = engine::test::kFrame) {
    Frames(1, dt);
    return bt->status();
  }
};

// One row of the distance table. The fields member is a JSON object, and the naming function
// further down compares it by address, so rows that share a meaning must share the same constant.
struct DistanceCase {
  const char* task;
  const char* fields;
  bool withTarget;  // the target object stands at (0, 0, distance)
  float distance;
  TaskStatus expect;
};

class Distances : public TreeTasks, public ::testing::WithParamInterface<DistanceCase> {};

// The owner stands at the origin, so the target's z is the distance itself. Without a target
// object the variable stays empty and the task has to measure to targetPos.
TEST_P(Distances, CompareStrictlyAndFallBackToTheTargetPosition) {
  const DistanceCase& c = GetParam();
  BehaviorTree* bt = Run(std::string(R"({"type": ")") + c.task + R"(", "fields": )" + c.fields + "}");
  // Set after Run and before the tick: the variable belongs to the running tree, and the task
  // reads it in the coming frame.
  if (c.withTarget) bt->GetVariable<SharedGameObject>("target")->value = At({0, 0, c.distance});
  EXPECT_EQ(Tick(bt), c.expect);
}

// Here "pos" is (0, 0, 3) and the limit is 3, so a row without a target object lands exactly on
// the limit.
const char* kBound = R"({"target": {"variable": "target"}, "targetPos": {"variable": "pos"}, "maxDistance": 3})";
const char* kNoPos = R"({"target": {"variable": "target"}, "maxDistance": 3})";
// Leaves out maxDistance to show what each task makes of a missing limit.
const char* kNoMax = R"({"target": {"variable": "target"}, "targetPos": {"variable": "pos"}})";

INSTANTIATE_TEST_SUITE_P(
    Table, Distances,
    ::testing::Values(DistanceCase{"CheckDistance", kBound, true, 2.99f, TaskStatus::Success},
                      DistanceCase{"CheckDistance", kBound, true, 3.0f, TaskStatus::Failure},
                      DistanceCase{"CheckDistanceGreater", kBound, true, 3.0f, TaskStatus::Failure},
                      DistanceCase{"CheckDistanceGreater", kBound, true, 3.01f, TaskStatus::Success},
                      DistanceCase{"CheckDistanceGreater", kBound, true, 1.0f, TaskStatus::Failure},
                      // No target object: targetPos (0, 0, 3) is the point, exactly at the limit.
                      DistanceCase{"CheckDistance", kBound, false, 0, TaskStatus::Failure},
                      DistanceCase{"CheckDistance", R"({"targetPos": [0, 0, 1], "maxDistance": 3})", false, 0,
                                   TaskStatus::Success},
                      // targetPos is read on every tick, also with a target object: unbound, Failure.
                      DistanceCase{"CheckDistance", kNoPos, true, 1.0f, TaskStatus::Failure},
                      DistanceCase{"CheckDistanceGreater", kNoPos, true, 5.0f, TaskStatus::Failure},
                      // CheckDistance's maxDistance defaults to 0 (nothing is nearer); the other has no default.
                      DistanceCase{"CheckDistance", kNoMax, true, 0.5f, TaskStatus::Failure},
                      DistanceCase{"CheckDistanceGreater", kNoMax, true, 5.0f, TaskStatus::Failure}),
    engine::test::NamedBy([](const DistanceCase& c) {
      // Leaves the distance out of the name when there is no target, as the row's 0 has no meaning
      // then.
      std::string name = c.withTarget ? engine::test::ParamName(c.task, "target at", c.distance)
                                      : engine::test::ParamName(c.task, "no target");
      // Compares pointers, not text, which works because the rows use these very constants. The
      // suffixes also keep names unique, as gtest demands: CheckDistanceGreater at 5.0 occurs once
      // without targetPos and once without maxDistance.
      if (c.fields == kNoPos) return name + "_WithoutTargetPos";
      if (c.fields == kNoMax) return name + "_WithoutMaxDistance";
      // What is left is the row with its own inline JSON, whose address matches none of the
      // constants.
      if (c.fields != kBound) return name + "_OwnTargetPos";
      return name;
    }));

// One row of the sight table. The owner looks along +z from the origin, so (2, 0, 0) lies 90
// degrees off its view and (0, 0, -2) lies 180 degrees off.
struct SightCase {
  Vector3 target;
  float fov;
  float maxDistance;
  TaskStatus expect;
};

class Sight : public TreeTasks, public ::testing::WithParamInterface<SightCase> {};

// The angle is measured from the facing direction to one side and is not halved: a target 90
// degrees off fails at 90 and passes at 90.5. The distance limit, by contrast, includes its edge,
// as a target at 5 with a limit of 5 is seen.
TEST_P(Sight, NeedsTheTargetStrictlyInsideTheAngleAndWithinTheDistance) {
  const SightCase& c = GetParam();
  // std::to_string writes floats with six decimals, so 90.5 becomes 90.500000 and -1 becomes
  // -1.000000, both valid JSON numbers.
  BehaviorTree* bt = Run(R"({"type": "CheckSight", "fields": {"target": {"variable": "target"}, "fieldOfViewAngle": )" +
                         std::to_string(c.fov) + R"(, "maxDistance": )" + std::to_string(c.maxDistance) + "}}");
  bt->GetVariable<SharedGameObject>("target")->value = At(c.target);
  EXPECT_EQ(Tick(bt), c.expect);
}

// A limit of zero or below switches the distance test off, which is why a target 1000 away passes
// with 0 and with -1. The rows at 5 and 6 look straight ahead, so distance alone decides them.
INSTANTIATE_TEST_SUITE_P(Table, Sight,
                         ::testing::Values(SightCase{{2, 0, 0}, 90, 0, TaskStatus::Failure},  // exactly 90 degrees
                                           SightCase{{2, 0, 0}, 90.5f, 0, TaskStatus::Success},
                                           SightCase{{0, 0, -2}, 170, 0, TaskStatus::Failure},
                                           SightCase{{0, 0, 1000}, 10, 0, TaskStatus::Success},  // 0: no limit
                                           SightCase{{0, 0, 6}, 10, 5, TaskStatus::Failure},
                                           SightCase{{0, 0, 5}, 10, 5, TaskStatus::Success},
                                           SightCase{{0, 0, 1000}, 10, -1, TaskStatus::Success}),
                         engine::test::NamedBy([](const SightCase& c) {
                           // Every field goes into the name because rows differ in as little as
                           // one: the target at (0, 0, 1000) with angle 10 appears with limits 0
                           // and -1.
                           return engine::test::ParamName("at", c.target.x, c.target.y, c.target.z, "fov", c.fov, "max",
                                                          c.maxDistance);
                         }));

// Two kinds of missing target are covered: a field bound to a variable that holds nothing, and a
// field absent from the JSON.
TEST_F(TreeTasks, SightAndRotateTowardsWithoutATargetFail) {
  BehaviorTree* sight =
      Run(R"({"type": "CheckSight", "fields": {"target": {"variable": "target"}, "fieldOfViewAngle": 180}})");
  BehaviorTree* rotate = Run(R"({"type": "RotateTowards", "fields": {"target": {"variable": "target"}}})");
  BehaviorTree* unbound = Run(R"({"type": "RotateTowards"})");
  // One frame ticks all three trees, as they live in the same world.
  Frames(1);
  EXPECT_EQ(sight->status(), TaskStatus::Failure);
  EXPECT_EQ(rotate->status(), TaskStatus::Failure);
  EXPECT_EQ(unbound->status(), TaskStatus::Failure);
}

// The fraction turned is ten times the frame time: 0.02 s gives 0.2 of the way, and 0.1 s gives
// 1.0, the whole way. The task reports Success even while the turn is still incomplete.
TEST_F(TreeTasks, RotateTowardsCoversTenTimesTheFrameTimeOfTheTurnAboutTheVerticalOnly) {
  BehaviorTree* bt = Run(R"({"type": "RotateTowards", "fields": {"target": {"variable": "target"}}})");
  // High above and to the right: the turn is a yaw of 90 degrees, no pitch.
  bt->GetVariable<SharedGameObject>("target")->value = At({5, 40, 0});
  // The final rotation: the direction to (5, 40, 0) with its height dropped points along +x.
  const Quaternion yaw = Quaternion::LookRotation({1, 0, 0});
  EXPECT_EQ(Tick(bt, 0.02f), TaskStatus::Success);
  Quaternion after = bt->transform()->rotation();
  EXPECT_TRUE(Quaternion::Approximately(after, Quaternion::Lerp(Quaternion::identity(), yaw, 0.2f), 0.001f));
  // A normalised linear blend does not turn at an even rate. A fifth of the way towards 90 degrees
  // comes to about 17.1 degrees, or 0.19 instead of 0.2, so a band is checked rather than one
  // value.
  float covered = Quaternion::Angle(Quaternion::identity(), after) / 90.0f;
  EXPECT_GT(covered, 0.18f);
  EXPECT_LT(covered, 0.25f);
  // An up vector that still points straight up rules out pitch and roll, which the target's height
  // of 40 would cause if it counted.
  EXPECT_NEAR(bt->transform()->up().y, 1.0f, 1e-5f);
  // At 0.1 s or more a tick reaches the final rotation.
  Tick(bt, 0.1f);
  EXPECT_TRUE(Quaternion::Approximately(bt->transform()->rotation(), yaw, 0.001f));
}

// With the height dropped, the direction to (0, 7, 0) has no length and gives no yaw to turn to.
// The task must treat that as done and leave the rotation alone.
TEST_F(TreeTasks, RotateTowardsATargetStraightAboveSucceedsWithoutTurning) {
  BehaviorTree* bt = Run(R"({"type": "RotateTowards", "fields": {"target": {"variable": "target"}}})");
  // Starting at 30 degrees tells "left alone" apart from "reset to identity".
  bt->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  bt->GetVariable<SharedGameObject>("target")->value = At({0, 7, 0});
  // A frame of 0.1 s would complete any turn the task attempted, so even a wrong one would show in
  // full.
  EXPECT_EQ(Tick(bt, 0.1f), TaskStatus::Success);
  EXPECT_TRUE(Quaternion::Approximately(bt->transform()->rotation(), Quaternion::Euler(0, 30, 0), 1e-4f));
  // Normalising a zero-length direction is a usual source of NaN, which would then spread through
  // the transform.
  EXPECT_FALSE(std::isnan(bt->transform()->rotation().w));
}

// Both trees run the same task, and only the preset variable differs. The held object has no "AI"
// tag, so a fresh lookup in the second tree would replace it with the tagged one and show up.
TEST_F(TreeTasks, GetTargetKeepsAHeldTargetAndLooksTheTagUpOtherwise) {
  GameObject* first = At({1, 0, 0}, "First");
  first->SetTag("AI");
  const char* task =
      R"({"type": "GetTarget", "fields": {"Target": {"variable": "target"}, "Tag": {"variable": "tag"}}})";
  BehaviorTree* finds = Run(task);
  BehaviorTree* keeps = Run(task);
  GameObject* held = At({2, 0, 0}, "Held");
  keeps->GetVariable<SharedGameObject>("target")->value = held;
  Frames(1);
  EXPECT_EQ(finds->status(), TaskStatus::Success);
  // The task writes what it finds back into the bound variable, where later tasks of a tree can
  // read it.
  EXPECT_EQ(finds->GetVariable<SharedGameObject>("target")->value.get(), first);
  EXPECT_EQ(keeps->status(), TaskStatus::Success);
  EXPECT_EQ(keeps->GetVariable<SharedGameObject>("target")->value.get(), held);
}

// Three separate causes of failure: a tag the lookup cannot resolve, a tag with no object carrying
// it, and no variable to store the result in.
TEST_F(TreeTasks, GetTargetFailsForAnUnknownTagNoTaggedObjectOrAnUnboundTarget) {
  BehaviorTree* unknown =
      Run(R"({"type": "GetTarget", "fields": {"Target": {"variable": "target"}, "Tag": "Zombie"}})");
  BehaviorTree* none = Run(R"({"type": "GetTarget", "fields": {"Target": {"variable": "target"}, "Tag": "Finish"}})");
  BehaviorTree* unbound = Run(R"({"type": "GetTarget", "fields": {"Tag": "AI"}})");
  // With an "AI" object present, the unbound tree cannot fail for lack of a match, so its failure
  // comes from the missing Target.
  At({0, 0, 1}, "Tagged")->SetTag("AI");
  Frames(1);
  EXPECT_EQ(unknown->status(), TaskStatus::Failure);
  EXPECT_EQ(none->status(), TaskStatus::Failure);
  EXPECT_EQ(unbound->status(), TaskStatus::Failure);
  // A failed lookup leaves the variable empty.
  EXPECT_FALSE(unknown->GetVariable<SharedGameObject>("target")->value);
}

// One row of the list table. The list is a JSON fragment, either a literal array or a reference to
// a variable, and out is what the output variable must hold afterwards.
struct ListCase {
  const char* list;  // the variable's value
  int index;
  TaskStatus expect;
  Vector3 out;
};

class Lists : public TreeTasks, public ::testing::WithParamInterface<ListCase> {};

// The output variable starts at (9, 9, 9), a value found in no list here, so an unwanted write on
// failure is visible.
TEST_P(Lists, ReadOneEntryOrFailWithoutTouchingTheOutput) {
  const ListCase& c = GetParam();
  std::string error;
  BehaviorTree* bt = Run(R"({"type": "GetVector3FromVector3List", "fields": {"List": )" + std::string(c.list) +
                         R"(, "Value": )" + std::to_string(c.index) + R"(, "Output": {"variable": "out"}}})");
  EXPECT_EQ(Tick(bt), c.expect);
  EXPECT_EQ(bt->GetVariable<engine::bt::SharedVector3>("out")->value, c.out);
}

// Valid indices run from 0 to size - 1: index 1 works with two entries and fails with one. A
// negative index, an empty list and a list variable without a value fail in the same way, without
// a crash.
INSTANTIATE_TEST_SUITE_P(Table, Lists,
                         ::testing::Values(ListCase{"[[1, 2, 3]]", 0, TaskStatus::Success, {1, 2, 3}},
                                           ListCase{"[[1, 2, 3], [4, 5, 6]]", 1, TaskStatus::Success, {4, 5, 6}},
                                           ListCase{"[[1, 2, 3]]", 1, TaskStatus::Failure, {9, 9, 9}},
                                           ListCase{"[[1, 2, 3]]", -1, TaskStatus::Failure, {9, 9, 9}},
                                           ListCase{"[]", 0, TaskStatus::Failure, {9, 9, 9}},
                                           ListCase{"{\"variable\": \"list\"}", 0, TaskStatus::Failure, {9, 9, 9}}),
                         engine::test::NamedBy([](const ListCase& c) {
                           return engine::test::ParamName(c.list, "index", c.index);
                         }));

// Both types are JSON fragments, so a name carries its own quotes while null stands bare.
struct TypeCase {
  const char* type1;
  const char* type2;
  TaskStatus expect;
};

class Types : public TreeTasks, public ::testing::WithParamInterface<TypeCase> {};

// Two nulls are equal as values, yet the comparison fails, because an empty type_1 fails before
// equality counts. "Ball" against "BallFactory" shows that a shared beginning of the name is no
// match.
TEST_P(Types, CompareTheHeldTypeIdentities) {
  BehaviorTree* bt = Run(std::string(R"({"type": "CompareSharedType", "fields": {"type_1": )") + GetParam().type1 +
                         R"(, "type_2": )" + GetParam().type2 + "}}");
  EXPECT_EQ(Tick(bt), GetParam().expect);
}

INSTANTIATE_TEST_SUITE_P(Table, Types,
                         ::testing::Values(TypeCase{"\"Ball\"", "\"Ball\"", TaskStatus::Success},
                                           TypeCase{"\"Ball\"", "\"BallFactory\"", TaskStatus::Failure},
                                           TypeCase{"null", "null", TaskStatus::Failure},  // type_1 holds none
                                           TypeCase{"null", "\"Ball\"", TaskStatus::Failure},
                                           TypeCase{"\"Ball\"", "null", TaskStatus::Failure}),
                         engine::test::NamedBy([](const TypeCase& c) {
                           return engine::test::ParamName(c.type1, c.type2);
                         }));

// The test does not clear the variable after destroying the object. The reference inside must
// notice by itself that its object has gone.
TEST_F(TreeTasks, NotNullChecksCountADestroyedObjectAsNone) {
  BehaviorTree* object = Run(R"({"type": "SceneObjectIsNotNull", "fields": {"variable": {"variable": "target"}}})");
  BehaviorTree* transform = Run(R"({"type": "IsNotNull", "fields": {"variable": null}})");
  GameObject* t = At({0, 0, 1});
  object->GetVariable<SharedGameObject>("target")->value = t;
  Frames(1);
  EXPECT_EQ(object->status(), TaskStatus::Success);
  EXPECT_EQ(transform->status(), TaskStatus::Failure);
  // Destroyed at once, so the next frame already finds the reference empty. That frame also shows
  // that a finished tree runs its task again, since the status changes from Success to Failure.
  engine::World::Current().DestroyImmediate(t);
  Frames(1);
  EXPECT_EQ(object->status(), TaskStatus::Failure);
}

// Covers both ways to make such a variable, loading it from a tree file and converting a plain
// value with From, and then checks the error text for values that do not fit.
TEST_F(TreeTasks, TheGamesVariableKindsLoadFromTreeFilesAndConvertFromPlainValues) {
  BehaviorTree* bt = Run(R"({"type": "Wait"})");
  (void)bt;
  std::string error;
  // Each kind has its own JSON form: an enum is an object that maps its type name to the
  // enumerator, a type is a plain name, and a vector list is an array of three-number arrays.
  auto tree = TreeAsset::FromText(R"({"variables": [
      {"name": "e", "type": "SharedEnum", "value": {"TaskStatus": "Running"}},
      {"name": "t", "type": "SharedType", "value": "Ball"},
      {"name": "l", "type": "SharedVector3List", "value": [[1, 2, 3]]}], "root": {"type": "Wait"}})",
                                  "ai/kinds.json", error);
  ASSERT_TRUE(tree) << error;
  GameObject* go = GameObject::Create("Kinds");
  auto* k = go->AddComponent<BehaviorTree>();
  k->SetTree(tree);
  EXPECT_EQ(k->GetVariable<SharedEnum>("e")->value, AnyEnum::Of(TaskStatus::Running));
  // Compared with the registry's own entry, so the loaded name must resolve to that same type.
  EXPECT_EQ(k->GetVariable<SharedType>("t")->value, engine::TypeRegistry::Find("Ball"));
  // The list variable holds its vector behind a pointer, hence the dereference before comparing
  // contents.
  EXPECT_EQ(*k->GetVariable<SharedVector3List>("l")->value, (std::vector<Vector3>{{1, 2, 3}}));
  EXPECT_EQ(SharedVector3List::From({{4, 5, 6}})->value->size(), 1u);
  EXPECT_EQ(SharedEnum::From(TaskStatus::Failure)->value, AnyEnum::Of(TaskStatus::Failure));
  EXPECT_TRUE(SharedType::From(engine::TypeRegistry::Find("Ball"))->HoldsValue());
  // One wrong value per kind: a misspelt type name, an enumerator the enum lacks, and a vector
  // with two numbers.
  for (const char* bad : {R"({"name": "x", "type": "SharedType", "value": "Balll"})",
                          R"({"name": "x", "type": "SharedEnum", "value": {"TaskStatus": "Sleeping"}})",
                          R"({"name": "x", "type": "SharedVector3List", "value": [[1, 2]]})"}) {
    EXPECT_FALSE(TreeAsset::FromText(std::string(R"({"variables": [)") + bad + R"(], "root": {"type": "Wait"}})",
                                     "ai/bad.json", error));
    // The message has to lead to the spot, naming the file, the index in the variable list and the
    // field. The index is 0 because each bad variable is the sole entry of its tree.
    EXPECT_NE(error.find("ai/bad.json: variables[0]: value:"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace game::test
