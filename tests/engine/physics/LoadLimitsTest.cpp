// What a scene file may give a body or a collider: values Bullet would take
// without a word but cannot simulate (a negative mass sinks through the floor, a
// speed near float's limit freezes the body) are refused at load, by name.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

using namespace engine;
using namespace engine::test;

namespace {

// Writes one-object scene files, loads them additively and checks which physics values the loader
// accepts. A refused file must return null, log the reason with the object and the path, and leave
// the world's object count unchanged. Values exactly on a limit must load without an error.
class LoadLimits : public PhysicsTest {};

// The text goes between the brackets unchanged, so it must be valid JSON: one component, or
// several separated by commas. The id 7 and the name "crate" are repeated in the error check
// below.
std::string OneBody(const std::string& components) {
  return R"({"objects":[{"id":7,"name":"crate","components":[)" + components + "]}]}";
}

TEST_F(LoadLimits, OutOfRangePhysicsValuesAreRefusedByName) {
  struct Case {
    const char* what;
    std::string components;
    // Only a part of the expected error, so a case can pin the whole start of the message or just
    // the field's name.
    const char* expect;
  };
  // The two speeds fail at different points: 3.0e38 still fits a float (largest about 3.4e38) and
  // meets the axis limit, while 1e39 does not fit and is reported as out of range.
  const Case cases[] = {
      {"negative mass", R"({"type":"Rigidbody","fields":{"mass":-1}})",
       "component Rigidbody: field mass: must be from 0 (a static body)"},
      {"huge mass", R"({"type":"Rigidbody","fields":{"mass":1e30}})", "field mass: must be"},
      {"speed near float's limit", R"({"type":"Rigidbody","fields":{"velocity":[0,3.0e38,0]}})",
       "field velocity: must be at most 10000 on each axis"},
      {"speed beyond float", R"({"type":"Rigidbody","fields":{"velocity":[0,1e39,0]}})",
       "field velocity: out of range"},
      {"spin", R"({"type":"Rigidbody","fields":{"angularVelocity":[-2e4,0,0]}})", "field angularVelocity: must be"},
      {"negative drag", R"({"type":"Rigidbody","fields":{"drag":-0.5}})", "field drag: must be from 0"},
      {"negative angular drag", R"({"type":"Rigidbody","fields":{"angularDrag":-1}})", "field angularDrag: must be"},
      {"negative spin limit", R"({"type":"Rigidbody","fields":{"maxAngularVelocity":-7}})",
       "field maxAngularVelocity: must be"},
      {"negative box", R"({"type":"BoxCollider","fields":{"size":[1,-1,1]}})",
       "component BoxCollider: field size: must be from 0 to 100000 m on each axis"},
      {"negative sphere", R"({"type":"SphereCollider","fields":{"radius":-0.5}})",
       "component SphereCollider: field radius: must be"},
      {"huge capsule", R"({"type":"CapsuleCollider","fields":{"height":1e9}})",
       "component CapsuleCollider: field height: must be"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is shared by the cases, so without this an earlier case's errors would upset the
    // counts of exactly one.
    log->Clear();
    const std::string path = WriteTempFile("limits.json", OneBody(c.components));
    // Additive loading keeps what is already in the world, so an equal count afterwards shows that
    // the refused file left no half-built object behind.
    const size_t before = World::Current().allObjects().size();
    EXPECT_EQ(SceneManager::LoadSceneFile(path, LoadSceneMode::Additive), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Error, c.expect), 1) << (log->lines().empty() ? "" : log->lines().back().text);
    EXPECT_EQ(log->Count(LogLevel::Error, "object 7 \"crate\""), 1);
    EXPECT_EQ(log->Count(LogLevel::Error, path), 1);
    EXPECT_EQ(World::Current().allObjects().size(), before);
  }
}

TEST_F(LoadLimits, ZeroMassAndTheEdgesOfEachRangeStillLoad) {
  // The limits are inclusive: mass 0 stands for a static body, the speed is tried at both signs of
  // 10000, and the box has one side of 0 and one of 100000.
  const std::string path = WriteTempFile(
      "edges.json", OneBody(R"({"type":"Rigidbody","fields":{"mass":0,"drag":0,"velocity":[10000,-10000,0]}},
                {"type":"BoxCollider","fields":{"size":[0,100000,1]}})"));
  log->Clear();
  EXPECT_NE(SceneManager::LoadSceneFile(path, LoadSceneMode::Additive), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 0) << (log->lines().empty() ? "" : log->lines().back().text);
}

}  // namespace
