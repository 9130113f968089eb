// The headset-side debug tools: the launch-speed readout, the two button
// testers (press colours, Back over Action, the yellow of Back with D-pad down,
// easing to grey) and the Vive Focus touchpad readout (only on that back end).
// Each skips its frames with one warning when its partner is missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/debug/DEBUG_DPADTOUCH.h"
#include "game/core/debug/TempTouchReader.h"
#include "game/core/debug/TemporaryControllerButtonHandler.h"
#include "game/core/debug/TestControls.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "tests/game/core/debug/DebugToolFixture.h"

namespace game::test {
namespace {

using engine::Color;
using engine::test::kFrame;

// Compares alpha as well as the three colour channels, because the testers may start from clear
// black and alpha then eases along with the rest. The default tolerance suits a single easing
// step; pass a wider one when many steps add up.
void ExpectColor(Color actual, Color expected, float tolerance = 1e-6f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// Adds nothing to the fixture. A test here has no live back end until it calls LiveControls, since
// TearDown empties Controls::Instance after each test.
class ControllerToolsTest : public DebugToolFixture {};

// ---------------------------------------------------------------- TempTouchReader

TEST_F(ControllerToolsTest, SpeedReadoutShowsTheGameStatesLaunchSpeedEachFrame) {
  auto* ds = engine::GameObject::Create("DataStorage")->AddComponent<DataStorage>();
  engine::GameObject* go = engine::GameObject::Create("Readout");
  auto* mesh = go->AddComponent<engine::render::TextMesh>();
  go->AddComponent<TempTouchReader>();
  Frames(1);
  // The first check goes through Reading with whatever speed the new DataStorage holds, so it does
  // not depend on the starting value. The literal text is pinned below, after the speed changes.
  EXPECT_EQ(mesh->text, TempTouchReader::Reading(ds->Ball_Velocity));
  ds->Ball_Velocity = 21.8f;
  Frames(1);
  EXPECT_EQ(mesh->text, "Ball Velocity: < 21.8 >");
  EXPECT_EQ(TempTouchReader::Reading(5.96f), "Ball Velocity: < 5.96 >");
  // Whole speeds drop the decimal point and others keep just the digits they need: 15.0 prints as
  // 15, 5.96 as 5.96.
  EXPECT_EQ(TempTouchReader::Reading(15.0f), "Ball Velocity: < 15 >");
}

TEST_F(ControllerToolsTest, SpeedReadoutWithoutGameStateWarnsOnceAndWritesNothing) {
  engine::GameObject* go = engine::GameObject::Create("Readout");
  auto* mesh = go->AddComponent<engine::render::TextMesh>();
  // A recognisable text, so that a readout that blanks the mesh fails as surely as one that writes
  // a speed.
  mesh->text = "as authored";
  go->AddComponent<TempTouchReader>();
  Frames(5);
  EXPECT_EQ(mesh->text, "as authored");
  EXPECT_EQ(Warnings("TempTouchReader on \"Readout\": no game state"), 1);
}

// ---------------------------------------------------------------- TemporaryControllerButtonHandler

class BackTesterTest : public DebugToolFixture {
 protected:
  /// The rig tagged "Player" with its back end, and the tester.
  void Build(bool withRig = true, bool withBackEnd = true) {
    // The scripted back end is made live even when withBackEnd is false. The rig's m_Controls is
    // then empty while Controls::Instance is set, which shows that the tester goes by the rig and
    // not by the live instance.
    controls = LiveControls();
    // Starts the list afresh, so Build can run again in one test. Call DestroyMade first, or the
    // earlier rig stays in the world under the same tag.
    made = {controls->gameObject()};
    if (withRig) {
      engine::GameObject* rig = engine::GameObject::Create("PlayerRig");
      made.push_back(rig);
      rig->SetTag("Player");
      auto* pc = rig->AddComponent<PlayerController>();
      pc->m_Controls = withBackEnd ? engine::Handle<Controls>(controls) : engine::Handle<Controls>();
    }
    engine::GameObject* go = WithRenderer("BackTester");
    made.push_back(go);
    tester = go->AddComponent<TemporaryControllerButtonHandler>();
    // WithRenderer hands the object over inactive; it is activated last so that the tester wakes
    // with its renderer, the rig and the back end already in place.
    go->SetActive(true);
  }
  // Steps one frame after the destroy calls, before another Build follows. The list, controls and
  // tester keep their old pointers until Build replaces them, so do not use them in between.
  void DestroyMade() {
    for (engine::GameObject* go : made) engine::Destroy(go);
    Frames(1);
  }
  // Plain pointers to objects that live in the world; the list only remembers what DestroyMade has
  // to remove.
  std::vector<engine::GameObject*> made;
  PressedControls* controls = nullptr;
  TemporaryControllerButtonHandler* tester = nullptr;
};

TEST_F(BackTesterTest, BackFlashesGreenThenEasesTowardGrey) {
  Build();
  Frames(1);
  // From zero (clear black) toward grey by frame time x 4.
  Color eased = Color::Lerp(Color(), Color::gray(), kFrame * 4.0f);
  // The field and the material are checked separately: the eased value has to be both kept for the
  // next frame and written to the renderer.
  ExpectColor(tester->currentcolor, eased);
  ExpectColor(tester->material()->color(), eased);
  controls->pressed = {ZelkButton::Back};
  Frames(1);
  // The press sets green and the same frame eases it, so pure green is never seen. At 72 frames a
  // second the step is 4/72, about 5.6 % of the way to grey.
  ExpectColor(tester->material()->color(), Color::Lerp(Color::green(), Color::gray(), kFrame * 4.0f));
  // The scripted table reports Pressed for as long as the button is in the set. Without clearing
  // it, each frame would start from green again and the colour would never reach grey.
  controls->pressed = {};
  Seconds(3.0f);
  // Each frame leaves 68/72 of the distance to grey. After 3 s, or 216 frames, about 0.000004 of
  // it remains, well inside the wider tolerance.
  ExpectColor(tester->material()->color(), Color::gray(), 1e-4f);
  // Its own copy: the shared material stays white.
  auto* r = tester->GetComponent<engine::render::Renderer>();
  EXPECT_TRUE(r->HasOwnMaterial(0));
}

TEST_F(BackTesterTest, OtherButtonsDoNotFlash) {
  Build();
  // Three buttons at once, none of them Back: the result must equal the first frame with nothing
  // pressed, one easing step from clear black.
  controls->pressed = {ZelkButton::Action, ZelkButton::DPadDown, ZelkButton::Menu};
  Frames(1);
  ExpectColor(tester->currentcolor, Color::Lerp(Color(), Color::gray(), kFrame * 4.0f));
}

TEST_F(BackTesterTest, MissingRigOrBackEndSkipsWithOneWarning) {
  struct Case {
    bool rig, backEnd;
    const char* warning;
  };
  // With no rig the backEnd flag has no effect. Each case looks for its own warning text, so a
  // line logged by the first case cannot satisfy the second.
  for (const Case& c : std::vector<Case>{{false, false, "no object tagged \"Player\""},
                                         {true, false, "the player rig has no back end"}}) {
    SCOPED_TRACE(c.warning);
    Build(c.rig, c.backEnd);
    // Back is held so that a tester that did run would turn green. The colour staying at Color()
    // also shows that the easing is skipped, not just the flash.
    controls->pressed = {ZelkButton::Back};
    Frames(4);
    EXPECT_EQ(Warnings(c.warning), 1);
    ExpectColor(tester->currentcolor, Color());
    ExpectColor(tester->GetComponent<engine::render::Renderer>()->sharedMaterial()->color(), Color::white());
    DestroyMade();
  }
}

// The scene is put together by hand because Build would create the rig before the tester. Two
// frames pass without a rig, then the first frame with one must flash, so a failed lookup must not
// be final.
TEST_F(BackTesterTest, ARigArrivingLaterIsPickedUp) {
  controls = LiveControls();
  engine::GameObject* go = WithRenderer("BackTester");
  tester = go->AddComponent<TemporaryControllerButtonHandler>();
  go->SetActive(true);
  Frames(2);
  engine::GameObject* rig = engine::GameObject::Create("PlayerRig");
  rig->SetTag("Player");
  rig->AddComponent<PlayerController>()->m_Controls = engine::Handle<Controls>(controls);
  controls->pressed = {ZelkButton::Back};
  Frames(1);
  ExpectColor(tester->currentcolor, Color::Lerp(Color::green(), Color::gray(), kFrame * 4.0f));
}

// ---------------------------------------------------------------- TestControls

TEST_F(ControllerToolsTest, TesterColoursByPressesThenEasesByTwiceTheFrameTime) {
  // Cases 4 to 6 fix the precedence: Back beats Action, D-pad down turns Back's red to yellow, and
  // D-pad down beside Action alone changes nothing. With no colouring press the easing starts from
  // the material's white, not from clear black as in the Back tester.
  struct Case {
    std::set<ZelkButton> pressed;
    Color before;  // the colour set by the presses, before this frame's easing
  };
  const Color white = Color::white();
  const std::vector<Case> cases = {
      {{}, white},
      {{ZelkButton::Action}, Color::green()},
      {{ZelkButton::Back}, Color::red()},
      {{ZelkButton::Back, ZelkButton::DPadDown}, Color::yellow()},
      {{ZelkButton::Action, ZelkButton::Back}, Color::red()},
      {{ZelkButton::Action, ZelkButton::Back, ZelkButton::DPadDown}, Color::yellow()},
      {{ZelkButton::Action, ZelkButton::DPadDown}, Color::green()},
      {{ZelkButton::DPadDown}, white},
  };
  PressedControls* controls = LiveControls();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    // A new tester for each case, so the easing starts from white again and no colour carries over
    // from the case before.
    engine::GameObject* go = WithRenderer("Tester");
    go->AddComponent<TestControls>();
    go->SetActive(true);
    controls->pressed = cases[i].pressed;
    Frames(1);
    ExpectColor(go->GetComponent<engine::render::Renderer>()->material()->color(),
                Color::Lerp(cases[i].before, Color::gray(), kFrame * 2.0f));
    engine::Destroy(go);
  }
}

// Compared exactly, channel by channel. The tester cases above take their expected yellow from
// Color::yellow() itself, so a wrong constant would pass there and is caught only here.
TEST_F(ControllerToolsTest, YellowIsTheEightBitYellow) {
  // (255, 235, 4) / 255, not a rounder (1, 0.92, 0.016).
  const Color y = Color::yellow();
  EXPECT_EQ(y.r, 1.0f);
  EXPECT_EQ(y.g, 0.9215686f);
  EXPECT_EQ(y.b, 0.0156863f);
  EXPECT_EQ(y.a, 1.0f);
}

// LiveControls is deliberately not called. The shared material is read because the tester is
// expected to leave the renderer's colour alone.
TEST_F(ControllerToolsTest, TesterWithoutLiveBackEndWarnsOnceAndKeepsItsColour) {
  engine::GameObject* go = WithRenderer("Tester");
  go->AddComponent<TestControls>();
  go->SetActive(true);
  Frames(4);
  EXPECT_EQ(Warnings("TestControls on \"Tester\": no live input back end"), 1);
  ExpectColor(go->GetComponent<engine::render::Renderer>()->sharedMaterial()->color(), Color::white());
}

// ---------------------------------------------------------------- DEBUG_DPADTOUCH

TEST_F(ControllerToolsTest, TouchpadReadingAndItsColour) {
  // Green needs 0.4 or more, in either direction, on at least one axis. The test is per axis and
  // not on the length: (0.39, -0.39) is about 0.55 long and still red, while (0.4, 0) is green.
  struct Case {
    engine::Vector2 axis;
    const char* text;
    bool green;
  };
  for (const Case& c : std::vector<Case>{{{0, 0}, "DPAD: < 0 , 0 >", false},
                                         {{0.39f, -0.39f}, "DPAD: < 0.39 , -0.39 >", false},
                                         {{0.4f, 0}, "DPAD: < 0.4 , 0 >", true},
                                         {{-0.4f, 0}, "DPAD: < -0.4 , 0 >", true},
                                         {{0.1f, -0.75f}, "DPAD: < 0.1 , -0.75 >", true},
                                         {{1, 1}, "DPAD: < 1 , 1 >", true}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DEBUG_DPADTOUCH::Reading(c.axis), c.text);
    EXPECT_EQ(DEBUG_DPADTOUCH::ReadingColor(c.axis), c.green ? Color::green() : Color::red());
  }
}

TEST_F(ControllerToolsTest, TouchpadReadoutOnAnotherBackEndWarnsOnceAndWritesNothing) {
  // A live back end exists here but is of another type, which is a different case from having none
  // at all.
  LiveControls();
  engine::GameObject* go = engine::GameObject::Create("TouchpadReadout");
  auto* mesh = go->AddComponent<engine::render::TextMesh>();
  mesh->text = "as authored";
  go->AddComponent<DEBUG_DPADTOUCH>();
  Frames(4);
  EXPECT_EQ(mesh->text, "as authored");
  EXPECT_EQ(Warnings("the live back end is not the Vive Focus one"), 1);
}

}  // namespace
}  // namespace game::test
