// Fields declared beside the class: a base's declaration is inherited, a
// redeclared field replaces the base's, the list line sets the priority, and
// enum fields load only by name, with errors naming the file, object and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestNames.h"
#include "tests/support/WorldFixture.h"

namespace engine::test {
namespace {

// Angry is 2 and no name has the value 1, so a value is not the same as its place in the list of
// names.
enum class Mood { Calm = 0, Angry = 2 };

}  // namespace
}  // namespace engine::test

// A specialisation has to stand in a namespace that encloses the template, so engine::test is
// closed above and reopened below. It must also come before the first use of the names for Mood.
template <>
struct engine::EnumNames<engine::test::Mood> {
  static constexpr std::pair<const char*, engine::test::Mood> kNames[] = {{"Calm", engine::test::Mood::Calm},
                                                                          {"Angry", engine::test::Mood::Angry}};
};

namespace engine::test {
namespace {

class Creature : public Component {
 public:
  int legs = 4;
  Mood mood = Mood::Calm;
  // Not declared in Reflect, so it is no field of the type: Bird ends up with three fields, not
  // four.
  int poked = 0;
  void Poke() { ++poked; }
  static void Reflect(TypeBuilder<Creature>& t) {
    t.Field("legs", &Creature::legs).Field("mood", &Creature::mood).Method("Poke", &Creature::Poke);
  }
};

class Bird : public Creature {
 public:
  float wingspan = 1.0f;
  // Base comes first in the chain, which puts the inherited fields ahead of wingspan.
  static void Reflect(TypeBuilder<Bird>& t) { t.Base<Creature>().Field("wingspan", &Bird::wingspan); }
};

// Redeclares an inherited field: one entry, the later declaration.
class Snake : public Creature {
 public:
  // The pointer &Snake::legs has the type int Creature::*, since the member belongs to the base;
  // the entry is matched by its name.
  static void Reflect(TypeBuilder<Snake>& t) { t.Base<Creature>().Field("legs", &Snake::legs); }
};

class ReflectTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // The number given with each type is its priority. Creature is not added, and a test below
    // relies on that.
    TypeList list;
    list.Add<Bird>("Bird", -7);
    list.Add<Snake>("Snake", 0);
  }
  // Loads a scene with one Bird, putting the given text in as its "fields" object. Returns an
  // empty string when the load succeeds, otherwise the last line logged, so a failed load must log
  // its error last.
  std::string Load(const std::string& fields) {
    log->Clear();
    // Echo is off only around the load, as many of these tests expect an error.
    Log::SetEcho(false);
    std::string path = WriteTempFile("reflect.json", R"({"objects": [{"id": 3, "name": "Tweety", "components": [
        {"type": "Bird", "fields": )" + fields + "}]}]}");
    bool ok = SceneManager::LoadSceneFile(path, LoadSceneMode::Additive) != nullptr;
    Log::SetEcho(true);
    return ok ? "" : log->lines().back().text;
  }
};

TEST_F(ReflectTest, ADerivedTypeInheritsItsBasesFieldsAndMethodsFirst) {
  const ComponentType* bird = TypeRegistry::Find("Bird");
  ASSERT_NE(bird, nullptr);
  EXPECT_EQ(bird->priority, -7);
  ASSERT_EQ(bird->fields.size(), 3u);
  EXPECT_EQ(bird->fields[0].name, "legs");
  EXPECT_EQ(bird->fields[1].name, "mood");
  EXPECT_EQ(bird->fields[2].name, "wingspan");
  EXPECT_EQ(bird->methods.count("Poke"), 1u);
  // The base is not registered under a name of its own by being inherited.
  EXPECT_EQ(TypeRegistry::Find("Creature"), nullptr);

  ASSERT_EQ(Load(R"({"legs": 2, "mood": "Angry", "wingspan": 0.5})"), "");
  auto* b = GameObject::Find("Tweety")->GetComponent<Bird>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->legs, 2);
  EXPECT_EQ(b->mood, Mood::Angry);
  EXPECT_FLOAT_EQ(b->wingspan, 0.5f);

  // The inherited declaration clones through the derived type.
  auto* copy = Instantiate(b->gameObject())->GetComponent<Bird>();
  EXPECT_EQ(copy->legs, 2);
  EXPECT_EQ(copy->mood, Mood::Angry);
}

TEST_F(ReflectTest, ARedeclaredFieldReplacesTheInheritedOne) {
  const ComponentType* snake = TypeRegistry::Find("Snake");
  ASSERT_NE(snake, nullptr);
  int legs = 0;
  // Adds 1 for each entry with that name, so a second "legs" entry would give 2.
  for (auto& f : snake->fields) legs += f.name == "legs";
  EXPECT_EQ(legs, 1);
}

TEST_F(ReflectTest, EnumsSaveByName) {
  // A plain local object in no scene: saving a field needs only the object's address. The field
  // was declared on Creature and is reached through Bird.
  Bird b;
  b.mood = Mood::Angry;
  Json mood;
  TypeRegistry::Find("Bird")->FindField("mood")->save(&b, mood);
  EXPECT_EQ(mood, Json("Angry"));
}

struct BadEnum {
  const char* fields;
  const char* expect;
  // Googletest calls this to print a parameter, so a failing case shows its JSON instead of raw
  // bytes.
  friend void PrintTo(const BadEnum& b, std::ostream* os) { *os << b.fields; }
};
// Adds a parameter to the fixture above, so each case gets the same setup, with the types
// registered, and can use Load.
class ReflectEnumErrors : public ReflectTest, public ::testing::WithParamInterface<BadEnum> {};

TEST_P(ReflectEnumErrors, NameTheFileTheObjectTheFieldAndTheNames) {
  std::string error = Load(GetParam().fields);
  // An empty string means that the load succeeded, which is wrong for every case here.
  ASSERT_NE(error, "") << "loaded";
  EXPECT_NE(error.find("reflect.json"), std::string::npos) << error;
  EXPECT_NE(error.find("object 3 \"Tweety\": component Bird: field mood: "), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().expect), std::string::npos) << error;
  // A refused field must not leave a half-loaded object in the world.
  EXPECT_EQ(GameObject::Find("Tweety"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Enums, ReflectEnumErrors,
    ::testing::Values(
        // A number is refused even when it matches a value.
        BadEnum{R"({"mood": 2})", "expected a name (one of \"Calm\", \"Angry\"), found the number 2"},
        BadEnum{R"({"mood": 1.5})", "found the number 1.5"},
        BadEnum{R"({"mood": "angry"})", "unknown value \"angry\" (expected one of \"Calm\", \"Angry\")"},
        BadEnum{R"({"mood": ["Calm"]})", "expected one of \"Calm\", \"Angry\""},
        BadEnum{R"({"mood": null})", "expected one of \"Calm\", \"Angry\""}),
    ByField(&BadEnum::fields));

}  // namespace
}  // namespace engine::test
