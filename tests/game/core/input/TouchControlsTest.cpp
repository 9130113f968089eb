// The Rift and Quest back ends against a simulated pair of Touch controllers:
// what only they do (the thumbstick D-pad, turning on the right stick, the
// speed step, swipes of the clicked stick, the hand object, the missing
// controller). What every back end does is in BackEndContractTest.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "tests/game/core/input/BackEndRigs.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::xr::Control;
using engine::xr::Hand;

template <class Traits>
class TouchControlsTest : public BackEndTest<TouchBackEnd<Traits>> {
 protected:
  using BackEnd = typename Traits::BackEnd;

  void SetUp() override {
    BackEndTest<TouchBackEnd<Traits>>::SetUp();
    this->rig.Build();
    c = this->rig.c;
  }
  void Press(Hand h, Control k, bool on) { ASSERT_TRUE(this->devices().SetPressed(h, k, on)); }
  void Stick(Vector2 at) { this->rig.Stick(at); }

  BackEnd* c = nullptr;
};

using BackEnds = ::testing::Types<RiftTraits, QuestTraits>;
// Gives the typed tests readable suffixes in place of indices. Any type other than RiftTraits is
// called Quest, so a third back end needs a branch of its own.
struct BackEndNames {
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, RiftTraits> ? "Rift" : "Quest";
  }
};
TYPED_TEST_SUITE(TouchControlsTest, BackEnds, BackEndNames);

TYPED_TEST(TouchControlsTest, ControlsOfNoRowLeaveTheTableEmpty) {
  for (const TouchRow& row : TypeParam::Rows()) (this->c->*row.list) = {ZelkButton::Action};
  // The left controller feeds no row on either back end: the game is played
  // with the right one, which carries the pointer.
  for (Control k : {Control::ButtonA, Control::ButtonB, Control::Trigger, Control::Grip, Control::Thumbstick})
    this->Press(Hand::Left, k, true);
  this->Frames(2);
  for (int b = 0; b <= static_cast<int>(ZelkButton::Menu); ++b)
    EXPECT_EQ(this->S(static_cast<ZelkButton>(b)), ButtonState::None) << ToString(static_cast<ZelkButton>(b));
}

struct DpadCase {
  Vector2 at;
  ZelkButton expected;  // None: no direction
  bool notMiddle;
};

// Vertical deflection counts from 0.95 and horizontal from 0.75, both inclusive: 0.75 gives
// DPadRight, -0.74 gives nothing. Passing either limit is enough, and the larger component then
// picks the direction.
TYPED_TEST(TouchControlsTest, ThumbstickDpadIsPressedInEveryDeflectedFrame) {
  const DpadCase cases[] = {
      {{0.0f, 0.9f}, ZelkButton::None, false},  // below the vertical threshold of 0.95
      {{0.0f, 0.95f}, ZelkButton::DPadUp, true},
      {{0.8f, 0.85f}, ZelkButton::DPadUp, true},  // passes on x, but |y| > |x| chooses
      {{0.75f, 0.0f}, ZelkButton::DPadRight, true},
      {{-0.74f, 0.0f}, ZelkButton::None, false},
      {{-0.9f, 0.1f}, ZelkButton::DPadLeft, true},
      {{0.1f, -0.96f}, ZelkButton::DPadDown, true},
      {{0.0f, 0.0f}, ZelkButton::None, false},
  };
  const ZelkButton dirs[] = {ZelkButton::DPadLeft, ZelkButton::DPadRight, ZelkButton::DPadUp, ZelkButton::DPadDown};
  for (const DpadCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "stick at (" << k.at.x << ", " << k.at.y << ")");
    this->c->DPad_Not_MiddlePress = !k.notMiddle;  // must be rewritten by the fill
    this->Stick(k.at);
    // An ordinary button would read Held from the second frame on; a direction has to read Pressed
    // in all three.
    for (int frame = 0; frame < 3; ++frame) {
      this->Frames(1);
      for (ZelkButton d : dirs)
        EXPECT_EQ(this->S(d), d == k.expected ? ButtonState::Pressed : ButtonState::None) << ToString(d);
      EXPECT_EQ(this->c->DPad_Not_MiddlePress, k.notMiddle);
    }
  }
}

// The trigger row first writes Pressed to DPadLeft, then the D-pad step picks right for (0.9, 0).
// A direction not chosen goes to Released if it was Pressed, and not to None as in the test above.
TYPED_TEST(TouchControlsTest, ADirectionSharedWithAButtonRowIsReleasedWhenNotChosen) {
  this->c->triggerButtons = {ZelkButton::DPadLeft};
  this->Press(TypeParam::Rows()[0].hand, Control::Trigger, true);
  this->Stick({0.9f, 0.0f});
  this->Frames(1);
  EXPECT_EQ(this->S(ZelkButton::DPadRight), ButtonState::Pressed);
  EXPECT_EQ(this->S(ZelkButton::DPadLeft), ButtonState::Released);  // the trigger's Pressed, then released
}

struct TurnCase {
  float x;
  bool left, right;
};

TYPED_TEST(TouchControlsTest, TurningReadsTheRightStickBeyondPointFour) {
  const TurnCase cases[] = {
      {-0.5f, true, false}, {-0.4f, false, false}, {0.0f, false, false},
      {0.4f, false, false}, {0.41f, false, true},  {1.0f, false, true},
  };
  for (const TurnCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "x = " << k.x);
    this->Stick({k.x, 0.0f});
    for (int frame = 0; frame < 3; ++frame) {  // true in every frame it is held; the rig paces turns
      this->Frames(1);
      EXPECT_EQ(this->c->RotatedLeft(), k.left);
      EXPECT_EQ(this->c->RotatedRight(), k.right);
    }
  }
}

// Button B reaches VelocityChange through the list set in Build. The step follows the Pressed
// state alone, so holding the button for three frames changes the speed once.
TYPED_TEST(TouchControlsTest, VelocityButtonStepsTheSpeedForOneFrame) {
  std::vector<bool> changed;
  this->Press(Hand::Right, Control::ButtonB, true);
  for (int i = 0; i < 3; ++i) {
    this->Frames(1);
    changed.push_back(this->c->SpeedChanged());
    EXPECT_FALSE(this->c->SpeedIncreased());
    EXPECT_FALSE(this->c->SpeedDecreased());
  }
  EXPECT_EQ(changed, (std::vector<bool>{true, false, false}));
}

TYPED_TEST(TouchControlsTest, TouchPositionsComeFromTheStickWithoutATouch) {
  EXPECT_EQ(this->c->GetTouchPosition(), Vector2(0, 0));  // before any frame with a controller
  this->Stick({0.3f, -0.2f});
  this->Frames(1);
  EXPECT_EQ(this->c->GetNativeTouchPosition(), Vector2(0.3f, -0.2f));  // the stick is not clicked
  // The native position is the raw stick, while GetTouchPosition maps it: the corner (1, 1) comes
  // out as (1, 0), keeping x and dropping y.
  this->Stick({1.0f, 1.0f});
  this->Frames(1);
  EXPECT_EQ(this->c->GetTouchPosition(), Vector2(1.0f, 0.0f));
}

struct SwipeCase {
  const char* name;
  Vector2 from, to;
  int framesClicked;  // frames from the click to the frame of release
  SwipeState expected;
};

// A swipe must be longer than 0.75 and end in time. From -0.5 to 0.3 is 0.8 and counts, to 0.2 is
// 0.7 and does not, and 0.75 itself fails. The time limit lies between the 14 and 19 frames tried.
// For "down", the move is (0.1, -1.0) and the larger component decides.
TYPED_TEST(TouchControlsTest, SwipesFollowTheClickedStick) {
  // At 72 Hz, 14 frames are 0.194 s and 19 frames 0.264 s.
  const SwipeCase cases[] = {
      {"right", {-0.5f, 0.0f}, {0.3f, 0.0f}, 14, SwipeState::Right},
      {"down", {0.0f, 0.5f}, {0.1f, -0.5f}, 14, SwipeState::Down},
      {"too slow", {-0.5f, 0.0f}, {0.3f, 0.0f}, 19, SwipeState::None},
      {"too short", {-0.5f, 0.0f}, {0.2f, 0.0f}, 14, SwipeState::None},
      {"exactly 0.75 long", {-0.5f, 0.0f}, {0.25f, 0.0f}, 5, SwipeState::None},
  };
  for (const SwipeCase& k : cases) {
    SCOPED_TRACE(k.name);
    this->Stick(k.from);
    this->Press(Hand::Right, Control::Thumbstick, true);
    this->Frames(1);
    this->Stick(k.to);
    // The click frame has already run, so framesClicked - 1 more frames put the release exactly
    // framesClicked frames after it.
    this->Frames(k.framesClicked - 1);
    std::vector<SwipeState> seen;
    this->Press(Hand::Right, Control::Thumbstick, false);
    // The stick springs back in the very frame of release, so the end point has to come from the
    // last clicked frame. Measured to (0, 0), the "right" case would be 0.5 long and no swipe.
    this->Stick({0, 0});
    this->Frames(1);
    seen.push_back(this->c->GetSwipe(Handedness::Right));
    // The swipe is reported for one frame; this second frame must read None and also settles the
    // touch state before the next case.
    this->Frames(1);
    seen.push_back(this->c->GetSwipe(Handedness::Right));
    EXPECT_EQ(seen, (std::vector<SwipeState>{k.expected, SwipeState::None}));
  }
}

// The hand object placed by hand (not by the kit) still answers the orientation.
TYPED_TEST(TouchControlsTest, TheHandObjectIsTheControllerTransformAndAnswersWherePlaced) {
  engine::Quaternion q = engine::Quaternion::Euler(0, 30, 0);
  engine::GameObject* hand = this->rig.hand;
  hand->transform()->SetPositionAndRotation({1, 2, 3}, q);
  this->Frames(1);
  EXPECT_TRUE(engine::Quaternion::Angle(this->c->GetControllerOrientation(), hand->transform()->rotation()) < 0.01f);
  engine::GameObject* pointer = this->Make("Pointer");
  this->c->SetPointerTransform(pointer->transform());
  EXPECT_LT((pointer->transform()->position() - hand->transform()->position()).magnitude(), 1e-4f);
  EXPECT_EQ(this->c->controllerTransform.get(), hand->transform());
}

TYPED_TEST(TouchControlsTest, AMissingControllerIsNamedAndTheStepIdles) {
  using BackEnd = typename TypeParam::BackEnd;
  // The fixture's back end goes first, with a frame to finish its removal, so that the bare one is
  // not taken for a duplicate. From here on c must not be used.
  engine::Destroy(this->c);
  this->Frames(1);
  engine::LogCapture log;
  engine::GameObject* go = this->Make("BareControls");
  go->SetActive(false);
  BackEnd* bare = go->AddComponent<BackEnd>();
  go->SetActive(true);
  Controls::Instance = engine::Handle<Controls>(bare);
  this->Press(Hand::Right, Control::ButtonA, true);
  // Two frames with a button down, yet one error is expected: the missing controller is reported
  // once, not per frame.
  this->Frames(2);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "not set in the scene: controller"), 1);
  EXPECT_FALSE(bare->controllerConnected);
  EXPECT_EQ(bare->controllerTransform.get(), nullptr);
  EXPECT_EQ(bare->GetCurrentHeightOffset(), 0.0f);
}

// Both classes share the touch base, but neither may derive from the other, or a cast to one type
// would also match the other headset.
TEST(TouchControlsClassTest, QuestIsNotTakenForARift) {
  QuestControls quest;
  RiftControls rift;
  Controls* q = &quest;
  Controls* r = &rift;
  EXPECT_EQ(dynamic_cast<RiftControls*>(q), nullptr);
  EXPECT_EQ(dynamic_cast<QuestControls*>(r), nullptr);
}

// The Quest's two triggers share a logical button; the hand trigger's row writes last.
class QuestTriggersTest : public TouchControlsTest<QuestTraits> {
 protected:
  // The base SetUp must run first, since it creates c.
  void SetUp() override {
    TouchControlsTest<QuestTraits>::SetUp();
    c->triggerButtons = {ZelkButton::Action};
    c->bumperButtons = {ZelkButton::Action};
  }
};

// Both rows write Pressed here, so the result does not depend on their order; the next test does.
TEST_F(QuestTriggersTest, BothTriggersInOneFrameArePressed) {
  Press(Hand::Right, Control::Trigger, true);
  Press(Hand::Right, Control::Grip, true);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::Pressed);
}

// After two frames the grip is Held. In the third the trigger row writes Pressed and the bumper
// row then overwrites it with Held, so swapping the two rows in the fill would break this test.
TEST_F(QuestTriggersTest, IndexPressWhileHandTriggerHeldEndsHeld) {
  Press(Hand::Right, Control::Grip, true);
  Frames(2);
  Press(Hand::Right, Control::Trigger, true);
  Frames(1);
  EXPECT_EQ(S(ZelkButton::Action), ButtonState::Held);
}

}  // namespace
}  // namespace game::test
