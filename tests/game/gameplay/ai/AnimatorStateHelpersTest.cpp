// The two animator state helpers on a state of a real controller file: what
// they write when the state is left, and that nothing is written before.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/ai/AnimationFinishedCallback.h"
#include "game/gameplay/ai/SetAnimatorBool.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game::test {
namespace {

// Runs each state behaviour inside a two-state controller, A to B, that is written as JSON and
// loaded through the normal asset path. The helper With builds the controller around one behaviour
// and presets Flag. A test then steps frames, fires the Go trigger and reads Flag back from the
// animator. Since the transition's only condition is Go, the test alone decides when A is left.
class AnimatorStateHelpers : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
  }
  /// An animator in state "A" carrying one behaviour; trigger "Go" leaves A for B.
  engine::anim::Animator* With(const std::string& behaviour, bool flagBefore) {
    const std::string text =
        R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "Flag", "type": "bool"}],
            "states": [{"name": "A", "loop": true, "behaviours": [)" +
        behaviour + R"(]},
                       {"name": "B", "loop": true}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]}]})";
    // The process id keeps test processes running at the same time from sharing a file. Calls
    // within one process reuse the same path, which works because each call removes the file once
    // it is loaded.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("stackfall_helpers_" + std::to_string(::getpid()) + ".json"))
            .string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadAsset opens it.
    std::ofstream(path) << text;
    std::string err;
    auto controller = engine::anim::AnimatorController::LoadAsset(path, err);
    std::filesystem::remove(path);
    // An ASSERT macro would not compile here, because it returns void and this function returns a
    // pointer.
    EXPECT_NE(controller, nullptr) << err;
    auto* a = engine::GameObject::Create("Animated")->AddComponent<engine::anim::Animator>();
    a->SetController(controller);
    // Flag is declared by the controller, so the controller has to be set first.
    a->SetBool("Flag", flagBefore);
    return a;
  }
};

TEST_F(AnimatorStateHelpers, LeavingTheStateWritesTheParameter) {
  struct Case {
    const char* behaviour;
    bool before, after;
  };
  // In the first three rows the value has to change, so a behaviour that writes nothing fails. In
  // the last, false has to stay false, which a behaviour that merely toggled Flag would fail.
  const Case cases[] = {
      {R"({"type": "SetAnimatorBool", "fields": {"parameterName": "Flag", "parameterValue": true}})", false, true},
      {R"({"type": "SetAnimatorBool", "fields": {"parameterName": "Flag", "parameterValue": false}})", true, false},
      // The finished callback clears its parameter whatever it held.
      {R"({"type": "AnimationFinishedCallback", "fields": {"TrueWhenFinished": "Flag"}})", true, false},
      {R"({"type": "AnimationFinishedCallback", "fields": {"TrueWhenFinished": "Flag"}})", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.behaviour);
    engine::anim::Animator* a = With(c.behaviour, c.before);
    // Several frames pass in A, so a write made on entering the state or while it updates would
    // show up in the next check.
    Frames(3);
    EXPECT_EQ(a->GetBool("Flag"), c.before) << "written before the state was left";
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateInfo(0).name, "B");
    EXPECT_EQ(a->GetBool("Flag"), c.after);
  }
}

TEST_F(AnimatorStateHelpers, AnUnknownParameterIsTheAnimatorsWarningAndNothingElse) {
  engine::anim::Animator* a =
      With(R"({"type": "SetAnimatorBool", "fields": {"parameterName": "Nope", "parameterValue": true}})", false);
  a->SetTrigger("Go");
  Frames(2);
  EXPECT_FALSE(a->GetBool("Flag"));
  // The transition still completes although the behaviour on A names a parameter that does not
  // exist.
  EXPECT_EQ(a->GetCurrentStateInfo(0).name, "B");
  EXPECT_GE(log->Count(engine::LogLevel::Warning, "Nope"), 1);
}

}  // namespace
}  // namespace game::test
