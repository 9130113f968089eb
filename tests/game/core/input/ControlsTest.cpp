// The back-end base: the logical button table, its neutral queries, and the
// one-live-instance rule, driven through a scripted back end.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "game/core/CoreTypes.h"
#include "game/core/input/Controls.h"
#include "tests/game/core/input/InputTestSupport.h"

namespace game::test {
namespace {

// A back end whose "vendor input" is a script of (button, state) writes per
// frame, applied in order after the reset, so later writes win.
class ScriptedControls : public Controls {
 public:
  using Writes = std::vector<std::pair<ZelkButton, ButtonState>>;
  // One entry per update, indexed by frame; once the script runs out, updates only reset the
  // table.
  std::vector<Writes> script;
  int frame = 0;
  // Stays false when creation stopped at the duplicate check, which lets a test see how far
  // OnCreate got.
  bool ownCreateRan = false;

  void OnCreate() override {
    // The base goes first because it decides whether this back end is a duplicate; the flag read
    // next means nothing before that.
    Controls::OnCreate();
    if (removedAsDuplicate()) return;
    ownCreateRan = true;
  }
  void OnUpdate() override {
    // Clearing before the writes is what limits a state to one frame: a button not written again
    // reads None.
    ResetButtonTable();
    if (frame < static_cast<int>(script.size()))
      for (auto [b, s] : script[frame]) SetButton(b, s);
    ++frame;
  }
};

class ControlsTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    // The scripted type is local to these tests, so the fixture registers it, after the base
    // SetUp.
    engine::TypeRegistry::Register<ScriptedControls>("ScriptedControls");
  }
};

TEST_F(ControlsTest, TableHasTenNoneEntriesFromConstruction) {
  ScriptedControls c;  // never created nor started
  // Menu is the last button with an entry, number 9, so 0 to 9 gives the ten entries. The table
  // must be filled by construction alone, since no creation step or update has run.
  for (int i = 0; i <= static_cast<int>(ZelkButton::Menu); ++i)
    EXPECT_EQ(c.GetButtonState(static_cast<ZelkButton>(i)), ButtonState::None) << i;
}

TEST_F(ControlsTest, ValuesWithoutAnEntryAnswerNone) {
  auto* c = Make("Rig")->AddComponent<Controls>();
  Frames(1);
  EXPECT_EQ(c->GetButtonState(ZelkButton::NumButtons), ButtonState::None);
  EXPECT_EQ(c->GetButtonState(static_cast<ZelkButton>(42)), ButtonState::None);
  // A negative value checks the lower bound; the two above it check the upper one.
  EXPECT_EQ(c->GetButtonState(static_cast<ZelkButton>(-1)), ButtonState::None);
}

TEST_F(ControlsTest, BaseQueriesAreNeutral) {
  auto* c = Make("Rig")->AddComponent<Controls>();
  Frames(1);
  EXPECT_EQ(c->GetSwipe(Handedness::Right), SwipeState::None);
  EXPECT_FALSE(c->IsTouching());
  EXPECT_EQ(c->GetTouchState(), TouchState::None);
  EXPECT_EQ(c->GetTouchPosition(), engine::Vector2(0, 0));
  EXPECT_TRUE(engine::Quaternion::Approximately(c->GetControllerOrientation(), engine::Quaternion::identity()));
  EXPECT_EQ(c->GetPointerCurrentObject(), nullptr);
  EXPECT_EQ(c->GetCurrentHeightOffset(), 0.0f);
  // The one yes-or-no query here whose neutral answer is true.
  EXPECT_TRUE(c->ShowControllerUI());
  EXPECT_FALSE(c->PressedExitButton());
  EXPECT_FALSE(c->RotatedLeft());
  EXPECT_FALSE(c->RotatedRight());
  EXPECT_FALSE(c->SpeedChanged());
  EXPECT_FALSE(c->SpeedIncreased());
  EXPECT_FALSE(c->SpeedDecreased());
  engine::Transform* t = Make("Pointer")->transform();
  // A position away from the origin, so that a base that wrote zeros would be noticed.
  t->SetPosition({1, 2, 3});
  c->SetPointerTransform(t);  // the base leaves it alone
  EXPECT_EQ(t->position(), engine::Vector3(1, 2, 3));
}

TEST_F(ControlsTest, StatesLastOneFillAndLaterWritesWin) {
  auto* c = Make("Rig")->AddComponent<ScriptedControls>();
  using W = ScriptedControls::Writes;
  // The first two frames write the same pair in opposite order and expect Pressed, then Held, so
  // the order decides and not a ranking of the states. The third ends on Released; the empty
  // fourth must fall back to None.
  c->script = {
      W{{ZelkButton::Action, ButtonState::Held}, {ZelkButton::Action, ButtonState::Pressed}},
      W{{ZelkButton::Action, ButtonState::Pressed}, {ZelkButton::Action, ButtonState::Held}},
      W{{ZelkButton::Action, ButtonState::Held},
        {ZelkButton::Action, ButtonState::Pressed},
        {ZelkButton::Action, ButtonState::Released}},
      W{},
  };
  std::vector<ButtonState> seen;
  for (int i = 0; i < 4; ++i) {
    // One frame at a time, because the next update wipes the state being read.
    Frames(1);
    seen.push_back(c->GetButtonState(ZelkButton::Action));
    EXPECT_EQ(c->GetButtonState(ZelkButton::Recenter), ButtonState::None);
  }
  EXPECT_EQ(seen, (std::vector<ButtonState>{ButtonState::Pressed, ButtonState::Held, ButtonState::Released,
                                            ButtonState::None}));
}

TEST_F(ControlsTest, SecondBackEndWarnsAndRemovesItselfOnly) {
  auto* first = Make("RigA")->AddComponent<ScriptedControls>();
  // Must be set before the second back end is added: the duplicate check runs inside AddComponent,
  // as the checks made before any frame show.
  Controls::Instance = engine::Handle<Controls>(first);
  engine::GameObject* other = Make("RigB");
  auto* second = other->AddComponent<ScriptedControls>();
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Multiple Control instances active!"), 1);
  EXPECT_TRUE(second->removedAsDuplicate());
  EXPECT_FALSE(second->ownCreateRan);  // the subclass's creation step stopped too
  EXPECT_TRUE(first->ownCreateRan);
  // The removal is looked for only after a frame has passed; from here on second is no longer
  // used.
  Frames(1);
  EXPECT_EQ(Controls::Live(), first);
  EXPECT_EQ(other->GetComponent<ScriptedControls>(), nullptr);  // the component went, not the object
  EXPECT_FALSE(other->isDestroyed());
}

TEST_F(ControlsTest, ADestroyedInstanceDoesNotCountAsLive) {
  auto* first = Make("RigA")->AddComponent<ScriptedControls>();
  Controls::Instance = engine::Handle<Controls>(first);
  engine::Destroy(first);
  // Lets the destruction take effect. Instance is never cleared by hand, so the next back end
  // passes only if a handle to a destroyed one counts as empty.
  Frames(1);
  auto* second = Make("RigB")->AddComponent<ScriptedControls>();
  EXPECT_FALSE(second->removedAsDuplicate());
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Multiple Control instances active!"), 0);
}

TEST_F(ControlsTest, TheViveFocusRigRegistersItselfOthersDoNot) {
  auto* plain = Make("SomeRig")->AddComponent<ScriptedControls>();
  EXPECT_EQ(Controls::Live(), nullptr);
  engine::Destroy(plain);
  Frames(1);
  // Same component type as the plain one above, so only the object's name can explain why this one
  // becomes live.
  auto* focus = Make(Controls::kViveFocusRigName)->AddComponent<ScriptedControls>();
  EXPECT_EQ(Controls::Live(), focus);
}

// Other tests set Instance, so this would fail if a value carried over from one test's world to
// the next.
TEST_F(ControlsTest, InstanceStartsEmptyInEveryWorld) { EXPECT_EQ(Controls::Live(), nullptr); }

}  // namespace
}  // namespace game::test
