// What every input back end must do, whatever its headset: a press reads
// Pressed, Held, Released and is gone the frame after; nothing of the last
// frame lingers once the controller is lost (nor comes back with it); the
// queries for what the hardware lacks give their constant answers; a second
// back end removes itself; and consumers read this frame's table. One table
// of the six rigs (tests/game/core/input/BackEndRigs.h) runs through every
// test; what only one back end does stays in its own file.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ExecutionOrder.h"
#include "tests/game/core/input/BackEndRigs.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::xr::HeadsetFamily;

// How a back end loses its controller.
enum class Loss {
  Disconnected,         // the device goes away (and comes back)
  Destroyed,            // the controller object is destroyed between frames
  DestroyedAtOnce,      // ... immediately
  DestroyedInTheFrame,  // ... in the update phase, before the back end's step
};

const char* LossName(Loss l) {
  switch (l) {
    case Loss::Disconnected:
      return "Disconnected";
    case Loss::Destroyed:
      return "Destroyed";
    case Loss::DestroyedAtOnce:
      return "DestroyedAtOnce";
    case Loss::DestroyedInTheFrame:
      return "DestroyedInTheFrame";
  }
  return "?";
}

const std::vector<Loss> kDestroyed = {Loss::Destroyed, Loss::DestroyedAtOnce, Loss::DestroyedInTheFrame};

std::vector<Loss> Join(std::vector<Loss> a, const std::vector<Loss>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One back end of the table, and what it lacks (answered with a constant).
struct BackEndCase {
  const char* name;  // the test name's suffix
  HeadsetFamily family;
  std::unique_ptr<BackEndRig> (*make)();
  bool touch;        // reports touch, swipes and touch positions
  bool speedSteps;   // SpeedIncreased / SpeedDecreased
  bool speedChange;  // SpeedChanged
  ButtonState tap;   // what a press and release within one frame read in that frame
  int swipeDelay;    // frames from the lift to the frame the swipe shows in
  std::vector<Loss> losses;
};

// Failure messages name the row, not its bytes.
void PrintTo(const BackEndCase& c, std::ostream* os) { *os << c.name; }

template <class Rig>
std::unique_ptr<BackEndRig> MakeRig() {
  return std::make_unique<Rig>();
}

const std::vector<BackEndCase>& Cases() {
  // The Vive's fill is either-or (went down wins), so its one-frame tap shows
  // Pressed; the others write held, then went down, then went up. The Vive is
  // told of its connection and keeps no controller object of its own to lose;
  // the Go's remote and the Touch controllers stay (the kit then reads another
  // hand), so they lose their controller with its object only.
  static const std::vector<BackEndCase> cases = {
      {.name = "Go",
       .family = GoBackEnd::kFamily,
       .make = MakeRig<GoBackEnd>,
       .touch = true,
       .speedSteps = true,
       .speedChange = false,
       .tap = ButtonState::Released,
       .swipeDelay = 0,
       .losses = kDestroyed},
      {.name = "Rift",
       .family = RiftBackEnd::kFamily,
       .make = MakeRig<RiftBackEnd>,
       .touch = true,
       .speedSteps = false,
       .speedChange = true,
       .tap = ButtonState::Released,
       .swipeDelay = 0,
       .losses = kDestroyed},
      {.name = "Quest",
       .family = QuestBackEnd::kFamily,
       .make = MakeRig<QuestBackEnd>,
       .touch = true,
       .speedSteps = false,
       .speedChange = true,
       .tap = ButtonState::Released,
       .swipeDelay = 0,
       .losses = kDestroyed},
      {.name = "Vive",
       .family = ViveBackEnd::kFamily,
       .make = MakeRig<ViveBackEnd>,
       .touch = false,
       .speedSteps = true,
       .speedChange = false,
       .tap = ButtonState::Pressed,
       .swipeDelay = 0,
       .losses = {Loss::Disconnected}},
      {.name = "Daydream",
       .family = DaydreamBackEnd::kFamily,
       .make = MakeRig<DaydreamBackEnd>,
       .touch = true,
       .speedSteps = false,
       .speedChange = true,
       .tap = ButtonState::Released,
       .swipeDelay = 1,
       .losses = Join({Loss::Disconnected}, kDestroyed)},
      {.name = "ViveFocus",
       .family = WaveBackEnd::kFamily,
       .make = MakeRig<WaveBackEnd>,
       .touch = true,
       .speedSteps = false,
       .speedChange = true,
       .tap = ButtonState::Released,
       .swipeDelay = 0,
       .losses = Join({Loss::Disconnected}, kDestroyed)},
  };
  return cases;
}

std::vector<BackEndCase> WithTouch() {
  std::vector<BackEndCase> out;
  for (const BackEndCase& c : Cases())
    if (c.touch) out.push_back(c);
  return out;
}

struct LossCase {
  BackEndCase backEnd;
  Loss loss;
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.backEnd.name << " " << LossName(c.loss); }

std::vector<LossCase> LossCases() {
  std::vector<LossCase> out;
  for (const BackEndCase& c : Cases())
    for (Loss l : c.losses) out.push_back({c, l});
  return out;
}

// Destroys its victim in the update phase, before the back end's step.
class EarlyRemover : public engine::Component {
 public:
  engine::GameObject* victim = nullptr;
  void OnUpdate() override {
    if (victim) engine::Destroy(victim);
    victim = nullptr;
  }
};

// A consumer at the default priority: it must see this frame's table, never the previous frame's.
class ButtonWatcher : public engine::Component {
 public:
  ZelkButton button = ZelkButton::Action;
  std::vector<ButtonState> seen;
  void OnUpdate() override {
    Controls* c = Controls::Live();
    seen.push_back(c ? c->GetButtonState(button) : ButtonState::None);
  }
};

constexpr int kTableEntries = static_cast<int>(ZelkButton::Menu) + 1;

// The shared world of every contract test: the family configured, the pointer
// scene installed, the rig made (and built unless a test builds it later).
class ContractBase : public InputFixture {
 protected:
  void Prepare(const BackEndCase& k, bool build = true) {
    devices().Configure(k.family);
    pointer.Install();
    rig = k.make();
    if (build) rig->Build();
  }
  Controls& c() const { return *rig->controls(); }
  ButtonState S(ZelkButton b) const { return c().GetButtonState(b); }
  /// The table's entries other than `except` that are not None, by name
  /// (the default excepts nothing: NumButtons has no entry).
  std::string OthersSet(ZelkButton except = ZelkButton::NumButtons) const {
    std::string out;
    for (int i = 0; i < kTableEntries; ++i) {
      auto b = static_cast<ZelkButton>(i);
      if (b != except && S(b) != ButtonState::None) out += std::string(ToString(b)) + " ";
    }
    return out;
  }

  ScriptedPointerScene pointer;
  std::unique_ptr<BackEndRig> rig;
};

class BackEndContract : public ContractBase, public testing::WithParamInterface<BackEndCase> {
 protected:
  void SetUp() override {
    ContractBase::SetUp();
    Prepare(GetParam());
  }
};

std::string CaseName(const testing::TestParamInfo<BackEndCase>& info) { return info.param.name; }

TEST_P(BackEndContract, EachRowIsPressedHeldReleasedThenGone) {
  Frames(1);
  for (const ButtonRow& row : rig->Rows()) {
    SCOPED_TRACE(row.name);
    row.arrange();
    std::vector<ButtonState> seen;
    row.set(true);
    for (int i = 0; i < 3; ++i) {
      Frames(1);
      seen.push_back(S(row.button));
      EXPECT_EQ(OthersSet(row.button), "") << "frame " << i;
    }
    row.set(false);
    for (int i = 0; i < 2; ++i) {
      Frames(1);
      seen.push_back(S(row.button));
      EXPECT_EQ(OthersSet(row.button), "") << "frame " << i + 3;
    }
    EXPECT_EQ(seen, (std::vector<ButtonState>{ButtonState::Pressed, ButtonState::Held, ButtonState::Held,
                                              ButtonState::Released, ButtonState::None}));
  }
}

TEST_P(BackEndContract, APressAndReleaseWithinOneFrameIsGoneTheFrameAfter) {
  Frames(1);
  for (const ButtonRow& row : rig->Rows()) {
    SCOPED_TRACE(row.name);
    row.arrange();
    row.set(true);
    row.set(false);
    Frames(1);
    EXPECT_EQ(S(row.button), GetParam().tap);
    Frames(1);
    EXPECT_EQ(S(row.button), ButtonState::None);
  }
}

// The queries the hardware has no answer for stay constant however busy the
// controller is; the rest of the fixed answers hold on every back end.
TEST_P(BackEndContract, FixedAnswers) {
  const BackEndCase& k = GetParam();
  rig->SetHeadHeight(1.25f);
  std::vector<ButtonRow> rows = rig->Rows();
  auto busy = [&](bool on) {
    for (const ButtonRow& r : rows) r.set(on);
    rig->Touch(on, {0.3f, 0.96f});
  };
  for (int frame = 0; frame < 5; ++frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    if (frame == 0) busy(true);
    if (frame == 3) busy(false);
    Frames(1);
    EXPECT_FALSE(c().ShowControllerUI());
    EXPECT_FLOAT_EQ(c().GetCurrentHeightOffset(), 1.25f);
    EXPECT_EQ(c().GetPointerCurrentObject(), nullptr) << "nothing to hover";
    if (!k.touch) {
      EXPECT_EQ(c().GetSwipe(Handedness::Right), SwipeState::None);
      EXPECT_FALSE(c().IsTouching());
      EXPECT_EQ(c().GetTouchState(), TouchState::None);
      EXPECT_EQ(c().GetTouchPosition(), Vector2(0, 0));
      EXPECT_EQ(rig->nativeTouch(), Vector2(0, 0));
    }
    if (!k.speedSteps) {
      EXPECT_FALSE(c().SpeedIncreased());
      EXPECT_FALSE(c().SpeedDecreased());
    }
    if (!k.speedChange) {
      EXPECT_FALSE(c().SpeedChanged());
    }
  }
}

TEST_P(BackEndContract, OrientationAndPointerPoseFollowTheHand) {
  engine::Quaternion q = engine::Quaternion::Euler(10, 20, 0);
  ASSERT_TRUE(devices().SetControllerPose(engine::xr::Hand::Right, {{0.1f, -0.2f, 0.3f}, q}));
  Frames(1);
  engine::Transform* probe = Make("Probe", 0, {7, 7, 7})->transform();
  c().SetPointerTransform(probe);
  if (std::optional<engine::xr::Pose> hand = rig->HandPose()) {
    EXPECT_EQ(c().GetControllerOrientation(), hand->rotation);
    EXPECT_EQ(probe->position(), hand->position);
    EXPECT_TRUE(engine::Quaternion::Approximately(probe->rotation(), hand->rotation));
  } else {
    EXPECT_EQ(c().GetControllerOrientation(), engine::Quaternion::identity());
    EXPECT_EQ(probe->position(), engine::Vector3(7, 7, 7)) << "nothing is written";
  }
}

TEST_P(BackEndContract, ASecondBackEndWarnsAndRemovesItselfOnly) {
  Frames(1);
  engine::GameObject* other = Make("SecondBackEnd");
  Controls* second = rig->AddSecond(other);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "Multiple Control instances active!"), 1);
  EXPECT_TRUE(second->removedAsDuplicate());
  engine::Handle<Controls> kept(second);
  Frames(1);
  EXPECT_EQ(kept.get(), nullptr) << "the component went";
  EXPECT_FALSE(other->isDestroyed()) << "not its object";
  EXPECT_EQ(Controls::Live(), rig->controls());
}

INSTANTIATE_TEST_SUITE_P(SixBackEnds, BackEndContract, testing::ValuesIn(Cases()), CaseName);

// ---- The frame order: the watcher is made before the rig, so only the
// priorities put the back end's fill before it.

class BackEndFrameOrder : public ContractBase, public testing::WithParamInterface<BackEndCase> {};

TEST_P(BackEndFrameOrder, ConsumersReadThisFramesTable) {
  engine::TypeRegistry::Register<ButtonWatcher>("ButtonWatcher");
  auto* watcher = Make("Watcher")->AddComponent<ButtonWatcher>();
  Prepare(GetParam());
  const ButtonRow row = rig->Rows().front();
  row.arrange();
  watcher->button = row.button;
  Frames(1);
  watcher->seen.clear();
  row.set(true);
  Frames(2);
  row.set(false);
  Frames(1);
  EXPECT_EQ(watcher->seen, (std::vector<ButtonState>{ButtonState::Pressed, ButtonState::Held, ButtonState::Released}));
}

INSTANTIATE_TEST_SUITE_P(SixBackEnds, BackEndFrameOrder, testing::ValuesIn(Cases()), CaseName);

// ---- Losing the controller: nothing of the last frame with it lingers, and
// nothing cut off by the loss comes back with it.

class BackEndLoss : public ContractBase, public testing::WithParamInterface<LossCase> {
 protected:
  void SetUp() override {
    ContractBase::SetUp();
    Prepare(GetParam().backEnd);
  }
  void Lose() {
    engine::GameObject* victim = rig->controllerObject();
    switch (GetParam().loss) {
      case Loss::Disconnected:
        ASSERT_TRUE(devices().SetConnected(engine::xr::Hand::Right, false));
        return;
      case Loss::Destroyed:
        engine::Destroy(victim);
        return;
      case Loss::DestroyedAtOnce:
        world->DestroyImmediate(victim);
        return;
      case Loss::DestroyedInTheFrame:
        engine::TypeRegistry::Register<EarlyRemover>("EarlyRemover").Priority(order::kInputBackEnd - 1);
        Make("Remover")->AddComponent<EarlyRemover>()->victim = victim;  // destruction ends with the frame
        return;
    }
  }
  /// Nothing of the frames before may be reported.
  void ExpectNothing() {
    for (int b = 0; b < kTableEntries; ++b)
      EXPECT_EQ(S(static_cast<ZelkButton>(b)), ButtonState::None) << ToString(static_cast<ZelkButton>(b));
    EXPECT_EQ(c().GetTouchState(), TouchState::None);
    EXPECT_FALSE(c().IsTouching());
    EXPECT_EQ(c().GetSwipe(Handedness::Right), SwipeState::None);
    EXPECT_FALSE(c().RotatedLeft());
    EXPECT_FALSE(c().RotatedRight());
    EXPECT_FALSE(c().SpeedChanged());
    EXPECT_FALSE(c().SpeedIncreased());
    EXPECT_FALSE(c().SpeedDecreased());
  }
};

std::string LossCaseName(const testing::TestParamInfo<LossCase>& info) {
  return std::string(info.param.backEnd.name) + "_" + LossName(info.param.loss);
}

TEST_P(BackEndLoss, NothingOfTheLastFrameLingers) {
  const LossCase& k = GetParam();
  const ButtonRow row = rig->Rows().front();
  row.arrange();
  row.set(true);
  rig->Touch(true, {0.2f, 0});
  Frames(1);
  ASSERT_EQ(S(row.button), ButtonState::Pressed);
  if (k.backEnd.touch) {
    ASSERT_EQ(c().GetTouchState(), TouchState::Pressed);
  }
  Lose();
  pointer.calls.clear();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i << " without the controller");
    Frames(1);
    EXPECT_FALSE(rig->connected());
    ExpectNothing();
    EXPECT_EQ(c().GetControllerOrientation(), engine::Quaternion::identity());
    EXPECT_EQ(rig->nativeTouch(), Vector2(0, 0));
  }
  // While the device exists the pointer is still cast; without it, never.
  EXPECT_EQ(pointer.calls.empty(), k.loss != Loss::Disconnected);
  if (k.loss != Loss::Disconnected) return;

  // Back again with nothing held: the press and the touch cut off by the
  // disconnect end quietly, with no Released and no swipe from them.
  ASSERT_TRUE(devices().SetConnected(engine::xr::Hand::Right, true));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(testing::Message() << "frame " << i << " after the return");
    Frames(1);
    EXPECT_TRUE(rig->connected());
    ExpectNothing();
  }
}

INSTANTIATE_TEST_SUITE_P(SixBackEnds, BackEndLoss, testing::ValuesIn(LossCases()), LossCaseName);

// ---- The back ends with a touch control (the Vive reads clicks only).

class TouchBackEndContract : public BackEndContract {};

TEST_P(TouchBackEndContract, ATouchIsPressedHeldReleasedThenGoneAndPressesNothing) {
  EXPECT_EQ(c().GetTouchPosition(), Vector2(0, 0)) << "before any frame";
  std::vector<TouchState> seen;
  rig->Touch(true, {0.1f, 0.1f});
  for (int i = 0; i < 2; ++i) {
    Frames(1);
    seen.push_back(c().GetTouchState());
    EXPECT_TRUE(c().IsTouching());
    EXPECT_EQ(OthersSet(), "") << "a touch is no press";
  }
  rig->Touch(false);
  for (int i = 0; i < 2; ++i) {
    Frames(1);
    seen.push_back(c().GetTouchState());
    EXPECT_FALSE(c().IsTouching());
  }
  EXPECT_EQ(seen,
            (std::vector<TouchState>{TouchState::Pressed, TouchState::Held, TouchState::Released, TouchState::None}));
}

// A touch that comes and goes within one frame is never read while touching;
// it must measure from its own start, not from where the last gesture ended.
TEST_P(TouchBackEndContract, AOneFrameTouchAfterASwipeIsNoSwipe) {
  const int delay = GetParam().swipeDelay;
  rig->Touch(true, {-0.5f, 0});
  Frames(2);
  rig->MoveTouch({0.9f, 0});
  Frames(2);
  rig->Touch(false);
  std::vector<SwipeState> seen;
  for (int i = 0; i <= delay + 1; ++i) {
    Frames(1);
    seen.push_back(c().GetSwipe(Handedness::Right));
  }
  std::vector<SwipeState> expected(delay + 2, SwipeState::None);
  expected[delay] = SwipeState::Right;
  ASSERT_EQ(seen, expected) << "a swipe to the right edge, shown for one frame";

  rig->Touch(true, {-0.1f, 0});
  rig->Touch(false);
  seen.clear();
  for (int i = 0; i <= delay + 1; ++i) {
    Frames(1);
    seen.push_back(c().GetSwipe(Handedness::Right));
  }
  EXPECT_EQ(seen, std::vector<SwipeState>(delay + 2, SwipeState::None));
}

INSTANTIATE_TEST_SUITE_P(FiveBackEnds, TouchBackEndContract, testing::ValuesIn(WithTouch()), CaseName);

}  // namespace
}  // namespace game::test
