/*
 * Loads scenes, templates and text assets from the core test data and checks the objects they
 * make, or the error they log when they cannot. The fixture points the process-wide asset root at
 * that data for the length of a test, so bare names such as "Crate" resolve there. Broken scenes
 * are written to a temporary file first, because the loader takes a path. A failed load shows up
 * in three ways that are checked together: a null result, exactly one matching error line, and an
 * object count equal to the one taken before.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Inspect.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::test;

namespace {
class SceneFiles : public WorldFixture {
 protected:
  std::string savedRoot;
  // The old root is read before SetRoot replaces it, or TearDown would have nothing to go back to.
  // Recorder has to be registered before a load, since scene files name component types as text
  // and an unknown name is an error.
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterRecorder();
    savedRoot = Assets::Root();
    Assets::SetRoot(std::string(STACKFALL_TEST_DATA) + "/core");
  }
  // The asset root is static and outlives the fixture, so without this the next test in the
  // process would look for its assets here.
  void TearDown() override {
    Assets::SetRoot(savedRoot);
    WorldFixture::TearDown();
  }
  std::string Write(const std::string& name, const std::string& text) { return WriteTempFile(name, text); }
};

// The members are std::string rather than const char* because some rows build their JSON or their
// expected text at run time.
struct BadCase {
  std::string what;
  std::string json;
  std::string expect;  // fragment of the error line
};

// An object with children nested levels deep.
std::string NestedChildren(int levels) {
  // With levels = 2 the result is
  // {"objects":[{"id":1,"name":"n","children":[{"id":2,"name":"n","children":[]}]}]}. Each level
  // gets its own id, so the duplicate id error cannot come up in place of the depth error.
  std::string open, close;
  for (int i = 1; i <= levels; ++i) {
    open += R"({"id":)" + std::to_string(i) + R"(,"name":"n","children":[)";
    close += "]}";
  }
  return R"({"objects":[)" + open + close + "]}";
}
}  // namespace

TEST_F(SceneFiles, BadInputGivesAClearErrorNamingFileObjectAndField) {
  // The huge numbers are chosen for what they become when cut to 32 bits: 4294967297 turns into 1,
  // the id of the second object in that row, and layer 4294967296 turns into 0, a layer number in
  // range. The messages must therefore quote the full number. The last row spells out 256 instead
  // of using kMaxHierarchyDepth, so a change of the limit has to be made there too.
  const BadCase cases[] = {
      {"unknown type", R"({"objects":[{"id":3,"name":"x","components":[{"type":"Nope"}]}]})",
       "object 3 \"x\": unknown component type \"Nope\""},
      {"missing reference",
       R"({"objects":[{"id":3,"name":"x","components":[{"type":"Recorder","fields":{"other":{"object":99}}}]}]})",
       "object 3 \"x\": component Recorder: field other: reference to object 99"},
      {"bad field type", R"({"objects":[{"id":4,"name":"y","components":[{"type":"Recorder","fields":{"label":5}}]}]})",
       "object 4 \"y\": component Recorder: field label: expected a string"},
      {"unknown field",
       R"({"objects":[{"id":4,"name":"y","components":[{"type":"Recorder","fields":{"lable":"a"}}]}]})",
       "unknown field \"lable\""},
      {"missing name", R"({"objects":[{"id":5}]})", "object 5: missing \"name\""},
      {"missing id", R"({"objects":[{"name":"z"}]})", "no whole-number \"id\""},
      {"duplicate id", R"({"objects":[{"id":1,"name":"a"},{"id":1,"name":"b"}]})", "id is used twice"},
      {"unknown tag", R"({"objects":[{"id":1,"name":"a","tag":"Nope"}]})", "tag \"Nope\" is not defined"},
      {"unknown layer", R"({"objects":[{"id":1,"name":"a","layer":"Nope"}]})", "layer \"Nope\" is not defined"},
      {"bad vector", R"({"objects":[{"id":1,"name":"a","position":[1,2]}]})", "position: expected a list of 3 numbers"},
      {"override matches nothing", R"({"objects":[{"id":1,"template":"Crate","overrides":{"Marker":{}}}]})",
       "override for component Marker"},
      {"missing template", R"({"objects":[{"id":1,"template":"Nothing"}]})", "templates/Nothing.json: file not found"},
      {"not json", R"({"objects":[)", "not valid JSON"},
      {"id above 2^31", R"({"objects":[{"id":4294967297,"name":"a"},{"id":1,"name":"b"}]})",
       "object id 4294967297 is outside the range of ids"},
      {"negative id below int", R"({"objects":[{"id":-4294967297,"name":"a"}]})", "object id -4294967297 is outside"},
      {"layer above 2^32", R"({"objects":[{"id":1,"name":"a","layer":4294967296}]})",
       "layer 4294967296 is not defined"},
      {"layer of another kind", R"({"objects":[{"id":1,"name":"a","layer":[0]}]})",
       "layer: expected a layer name or a number 0..31"},
      {"template naming itself", R"({"objects":[{"id":1,"template":"Self"}]})",
       "template Self uses itself (Self > Self)"},
      {"templates naming each other", R"({"objects":[{"id":1,"template":"LoopA"}]})",
       "template LoopA uses itself (LoopA > LoopB > LoopA)"},
      {"scene used as a template", R"({"objects":[{"id":1,"template":"../scenes/Nested"}]})",
       "template name \"../scenes/Nested\" must name a file inside"},
      {"absolute template name", R"({"objects":[{"id":1,"template":"/etc/hostname"}]})", "must name a file inside"},
      {"template failing after it made objects", R"({"objects":[{"id":1,"name":"a"},{"id":2,"template":"FailsLate"}]})",
       "template FailsLate: " + std::string(STACKFALL_TEST_DATA) + "/core/templates/FailsLate.json: object 1 \"Root\""},
      {"template instance with a bad name", R"({"objects":[{"id":1,"template":"Crate","name":5}]})",
       "object 1: \"name\" must be a string"},
      {"children nested too deeply", NestedChildren(SceneBuild::kMaxHierarchyDepth + 2),
       "children nested deeper than " + std::to_string(SceneBuild::kMaxHierarchyDepth) + " levels"},
      {"tens of thousands of levels", NestedChildren(30000), "nested deeper than 256 levels"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Error lines of the previous row would otherwise be counted for this one.
    log->Clear();
    std::string path = Write("bad.json", c.json);
    size_t before = World::Current().allObjects().size();
    EXPECT_EQ(SceneManager::LoadSceneFile(path, LoadSceneMode::Additive), nullptr);
    // Exactly one line must match, so an error reported twice fails as well. ASSERT ends the whole
    // test at the first bad row, and the last log line is printed to show what was said instead;
    // back() needs the check for an empty log.
    ASSERT_EQ(log->Count(LogLevel::Error, c.expect), 1) << (log->lines().empty() ? "" : log->lines().back().text);
    // This holds for faults inside a template too: the line names the scene that used the template
    // as well as the template's own file.
    EXPECT_EQ(log->Count(LogLevel::Error, path), 1);          // names the file
    EXPECT_EQ(World::Current().allObjects().size(), before);  // nothing half-built is left
  }
}

TEST_F(SceneFiles, TemplateInstancesTakeOverridesAndKeepInnerReferences) {
  Scene* s = SceneManager::LoadSceneFile(std::string(STACKFALL_TEST_DATA) + "/core/scenes/WithTemplate.json",
                                         LoadSceneMode::Additive);
  ASSERT_NE(s, nullptr);
  GameObject* crate = GameObject::Find("CrateA");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->tag(), "PhysicsObject");
  EXPECT_EQ(crate->transform()->position(), Vector3(1, 2, 3));
  auto* rec = crate->GetComponent<Recorder>();
  EXPECT_EQ(rec->label, "crateA");
  // The scene points this reference at an object outside the template. Without an override it
  // leads to the crate's own Lid, as the next test shows.
  EXPECT_EQ(rec->other.get(), GameObject::Find("anchor"));
  // The child has a Recorder too, and it keeps the template's label: the override of the root's
  // Recorder must not spill over to it.
  EXPECT_EQ(crate->transform()->Find("Lid")->GetComponent<Recorder>()->label, "lid");
}

TEST_F(SceneFiles, InstantiateTemplateAndCloneRemapInnerReferences) {
  std::string err;
  TemplateRef t = TemplateRef::Get("Crate", err);
  ASSERT_TRUE(t) << err;
  GameObject* a = Instantiate(t, Vector3(0, 1, 0), Quaternion::identity());
  ASSERT_NE(a, nullptr);
  Transform* lid = a->transform()->Find("Lid");
  // The reference is compared by address, so it must lead to the Lid of this very instance.
  EXPECT_EQ(a->GetComponent<Recorder>()->other.get(), lid->gameObject());
  GameObject* b = Instantiate(a);
  // The clone must point at its own Lid. A plain copy of the field would still point at the Lid of
  // a.
  EXPECT_EQ(b->GetComponent<Recorder>()->other.get(), b->transform()->Find("Lid")->gameObject());
  EXPECT_EQ(b->GetComponent<Recorder>()->label, "crate");
  // An empty reference gives null and one logged error, not a crash.
  EXPECT_EQ(Instantiate(TemplateRef{}), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "template reference is empty"), 1);
}

TEST_F(SceneFiles, TextAssetsLoadByNameAndAMissingOneIsAnError) {
  auto t = Resources::LoadText("Hello");
  ASSERT_NE(t, nullptr);
  // The text arrives with its final newline, nothing trimmed.
  EXPECT_EQ(t->text, "a,b\n");
  EXPECT_EQ(Resources::LoadText("Missing"), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "no text asset \"Missing\""), 1);
}

TEST_F(SceneFiles, InspectWritesTheDeclaredFieldsBack) {
  ASSERT_NE(SceneManager::LoadSceneFile(std::string(STACKFALL_TEST_DATA) + "/core/scenes/WithTemplate.json",
                                        LoadSceneMode::Additive),
            nullptr);
  Json j = Inspect(GameObject::Find("CrateA"));
  EXPECT_EQ(j["tag"], "PhysicsObject");
  EXPECT_EQ(j["position"], Json::array({1.0, 2.0, 3.0}));
  EXPECT_EQ(j["components"][0]["type"], "Recorder");
  EXPECT_EQ(j["components"][0]["fields"]["label"], "crateA");
  // Inspect writes a reference as the target's name, while the scene JSON in the bad cases above
  // gives it as a number.
  EXPECT_EQ(j["components"][0]["fields"]["other"]["object"], "anchor");
  EXPECT_EQ(j["children"][0]["name"], "Lid");
}

TEST_F(SceneFiles, InstantiatingABrokenTemplateLeavesNothingBehind) {
  struct Case {
    const char* name;
    const char* expect;
  };
  // The chain in a loop error starts at the template that was asked for: LoopB > LoopA > LoopB
  // here, but LoopA > LoopB > LoopA when a scene uses LoopA.
  const Case cases[] = {{"FailsLate", "FailsLate.json: object 1 \"Root\": component Recorder: field label"},
                        {"Self", "template Self uses itself (Self > Self)"},
                        {"LoopB", "template LoopB uses itself (LoopB > LoopA > LoopB)"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    log->Clear();
    std::string err;
    TemplateRef t = TemplateRef::Get(c.name, err);
    // Getting a broken template succeeds. Its contents are only found wanting by Instantiate,
    // which then has to undo the objects it had already made.
    ASSERT_TRUE(t) << err;
    size_t before = World::Current().allObjects().size();
    EXPECT_EQ(Instantiate(t), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, c.expect), 1) << (log->lines().empty() ? "" : log->lines().back().text);
    EXPECT_EQ(World::Current().allObjects().size(), before);
  }
  std::string err;
  // A name that leads out of the templates folder is different: Get itself refuses it and explains
  // why in err, without logging being involved in the check.
  EXPECT_FALSE(TemplateRef::Get("../scenes/Nested", err));
  EXPECT_NE(err.find("must name a file inside"), std::string::npos) << err;
}
