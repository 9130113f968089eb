// The physics tuning menu: the D-pad form's selection (wrapping, the index
// that starts at 0 whatever the authored quantity), its steps (both
// frictions, whole speed steps, no mass step, no limits), its 0.05 s pause;
// the pointer buttons' steps (dynamic friction only, tenth speed steps, mass
// steps of 0.010000001 that reach every block in the next frame), the panel
// switcher; and a block mass the menu drove to zero or below, which the
// sections skip with one warning (the launcher's side is in BallLauncherTest).
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/gameplay/debug/DebugMenu.h"
#include "game/gameplay/debug/DebugUI.h"
#include "game/gameplay/debug/DebugUI_IncrementButton.h"
#include "game/gameplay/debug/DebugUI_Main.h"
#include "game/gameplay/debug/DebugUI_PanelButton.h"
#include "game/gameplay/debug/TuningTargets.h"
#include "game/gameplay/towers/ForceSleepingAgent.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "game/gameplay/towers/UndoSystem.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using T = CurrentlyEditingDebugType;
using Inc = DebugUI_IncrementButton::Incrementation;

/// A back end whose Pressed buttons the test sets for the next frame.
class PressedControls : public Controls {
 public:
  // The set is not emptied after a frame. A button left in it reads as Pressed in each following
  // frame, so tests clear it themselves.
  std::set<ZelkButton> pressed;
  ButtonState GetButtonState(ZelkButton b) const override {
    return pressed.count(b) ? ButtonState::Pressed : ButtonState::None;
  }
};

class TuningMenuTest : public GameplayFixture {
 protected:
  // Installs the scripted controls as the global instance before a menu exists, since the menu
  // gets its buttons from there. The ball, pre-hit, post-hit and ground materials have different
  // frictions, so a step applied to the wrong one shows up in the values.
  void SetUp() override {
    GameplayFixture::SetUp();
    controls = engine::GameObject::Create("Scripted")->AddComponent<PressedControls>();
    Controls::Instance = engine::Handle<Controls>(controls);
    ds = MakeState([](DataStorage& d) {
      d.Ball_PhyMat = engine::PhysicMaterial::Create("Ball", 0.3f, 0.3f, 0.4f);
      d.PreHit_PhyMat = engine::PhysicMaterial::Create("PreHit", 0.6f, 0.6f, 0.0f);
      d.PostHit_PhyMat = engine::PhysicMaterial::Create("PostHit", 0.4f, 0.4f, 0.1f);
      d.Ground_PhyMat = engine::PhysicMaterial::Create("Ground", 0.8f, 0.8f, 0.0f);
    });
  }
  engine::render::TextMesh* Mesh(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::render::TextMesh>();
  }
  // The start quantity and the four texts are set while the object is inactive, so the menu wakes
  // with them in place.
  DebugMenu* MakeMenu(T start = T::Ball_Friction) {
    engine::GameObject* go = MakeInactive("DebugMenu");
    auto* m = go->AddComponent<DebugMenu>();
    m->CURRENT_EDITING_TARGET = start;
    m->Title = Mesh("Title");
    m->CurrentTargetFriction = Mesh("Friction");
    m->CurrentTargetBounciness = Mesh("Bounciness");
    m->CurrentBallVelocity = Mesh("Velocity");
    go->SetActive(true);
    return m;
  }
  /// One frame with b Pressed, then enough frames for the menu's pause to end.
  void Tap(ZelkButton b) {
    controls->pressed = {b};
    Frames(1);
    // Must come before the wait: a button still held when the 0.05 s pause ends would count as a
    // second press.
    controls->pressed.clear();
    // Twice the length of the pause, so the next Tap is accepted.
    Seconds(0.1f);
  }
  // Walks upwards one entry per Tap and relies on the selection wrapping to reach entries that lie
  // before the current one.
  void Select(DebugMenu* m, T target) {
    while (m->CURRENT_EDITING_TARGET != target) Tap(ZelkButton::DPadUp);
  }
  // Target, sign and text are assigned before activation, because the button writes its value text
  // as soon as it is created.
  DebugUI_IncrementButton* MakeButton(T target, Inc sign) {
    engine::GameObject* go = MakeInactive("Button");
    auto* b = go->AddComponent<DebugUI_IncrementButton>();
    b->EDITING_TARGET = target;
    b->INCREMENTATION_TYPE = sign;
    b->EditingTargetTextValue = engine::GameObject::Create("Value")->AddComponent<engine::ui::Text>();
    go->SetActive(true);
    return b;
  }
  /// A hovered button with Action Pressed in this frame's table.
  void ClickWithAction(DebugUI_IncrementButton* b) {
    controls->pressed = {ZelkButton::Action};
    b->OnPointerEnter();
    b->OnPointerStay();
    controls->pressed.clear();
  }

  PressedControls* controls = nullptr;
  DataStorage* ds = nullptr;
};

TEST_F(TuningMenuTest, DPadSelectionWrapsAndStartsAtIndexZero) {
  struct Case {
    T start;
    ZelkButton first;
    T want;
  };
  // Ball_Friction is entry 0, Ball_Bounciness follows it and Ball_Mass is last. Down from 0
  // therefore wraps to Ball_Mass, and a menu authored with Ground_Friction moves exactly as if it
  // stood at entry 0.
  const Case cases[] = {
      {T::Ball_Friction, ZelkButton::DPadDown, T::Ball_Mass},
      {T::Ball_Friction, ZelkButton::DPadUp, T::Ball_Bounciness},
      // The index starts at 0 whatever the authored quantity.
      {T::Ground_Friction, ZelkButton::DPadUp, T::Ball_Bounciness},
      {T::Ground_Friction, ZelkButton::DPadDown, T::Ball_Mass},
  };
  for (const Case& c : cases) {
    DebugMenu* m = MakeMenu(c.start);
    Tap(c.first);
    EXPECT_EQ(m->CURRENT_EDITING_TARGET, c.want) << ToString(c.start) << " then " << ToString(c.first);
    EXPECT_EQ(m->CurrentEditingTargetState, static_cast<int>(c.want));
    EXPECT_EQ(m->Title->text, std::string("Current Mode: ") + ToString(c.want));
    // The old menu has to go before the next case, or it would react to the same presses as the
    // new one.
    engine::Destroy(m->gameObject());
    Frames(1);
  }
  DebugMenu* m = MakeMenu();
  Tap(ZelkButton::DPadDown);
  Tap(ZelkButton::DPadUp);
  EXPECT_EQ(m->CURRENT_EDITING_TARGET, T::Ball_Friction) << "up from Ball_Mass wraps";
  EXPECT_EQ(m->CurrentTargetFriction->text, "") << "changing the mode refreshes no value text";
}

TEST_F(TuningMenuTest, DPadStepsChangeTheQuantity) {
  DebugMenu* m = MakeMenu();
  // Friction: both frictions, and both texts show the material.
  Tap(ZelkButton::DPadLeft);
  // One step is 0.1, so 0.3 becomes 0.2 for both frictions.
  EXPECT_FLOAT_EQ(ds->Ball_PhyMat->dynamicFriction(), 0.2f);
  EXPECT_FLOAT_EQ(ds->Ball_PhyMat->staticFriction(), 0.2f);
  EXPECT_EQ(m->CurrentTargetFriction->text, "Dynamic Friction: 0.2");
  EXPECT_EQ(m->CurrentTargetBounciness->text, "Bounciness: 0.4");
  Select(m, T::PostHit_Bounciness);
  Tap(ZelkButton::DPadRight);
  EXPECT_FLOAT_EQ(ds->PostHit_PhyMat->bounciness(), 0.2f);
  EXPECT_EQ(m->CurrentTargetBounciness->text, "Bounciness: 0.2");
  // The friction text now shows the post-hit material's 0.4, although the step changed its
  // bounciness. A step refreshes both texts from the material being edited.
  EXPECT_EQ(m->CurrentTargetFriction->text, "Dynamic Friction: 0.4");
  // The ball speed moves by a whole 1 (the pointer button's step is 0.1).
  Select(m, T::Ball_Velocity);
  Tap(ZelkButton::DPadRight);
  // 15.2 + 1 = 16.2.
  EXPECT_FLOAT_EQ(ds->Ball_Velocity, 16.2f);
  EXPECT_EQ(m->CurrentBallVelocity->text, "Ball Velocity: 16.2");
  // The masses have no D-pad step: nothing changes, nothing is shown.
  for (T mass : {T::Block_Mass, T::Ball_Mass}) {
    Select(m, mass);
    // Taken after Select, so the comparison covers just the two mass presses.
    const std::string before = m->CurrentBallVelocity->text + m->CurrentTargetFriction->text;
    Tap(ZelkButton::DPadRight);
    Tap(ZelkButton::DPadLeft);
    EXPECT_FLOAT_EQ(ds->Block_Mass, 0.011f);
    EXPECT_FLOAT_EQ(ds->Ball_Mass, 0.015f);
    // The flag must stay down too, since raising it would hand the masses out to the blocks.
    EXPECT_FALSE(ds->massUpdated);
    EXPECT_EQ(m->CurrentBallVelocity->text + m->CurrentTargetFriction->text, before);
  }
}

TEST_F(TuningMenuTest, DPadValuesAreNotLimited) {
  MakeMenu();
  for (int i = 0; i < 20; ++i) Tap(ZelkButton::DPadLeft);
  // Twenty steps of 0.1 take 0.3 to -1.7 with no stop at zero. The tolerance absorbs the rounding
  // of twenty float subtractions.
  EXPECT_NEAR(ds->Ball_PhyMat->dynamicFriction(), 0.3f - 2.0f, 1e-5f);
  EXPECT_NEAR(ds->Ball_PhyMat->staticFriction(), 0.3f - 2.0f, 1e-5f);
}

TEST_F(TuningMenuTest, AHandledPressBlocksEveryDPadPressFor50ms) {
  DebugMenu* m = MakeMenu();
  controls->pressed = {ZelkButton::DPadRight};
  Frames(1);
  EXPECT_FALSE(m->canPress);
  // Every press of the next 0.05 s is ignored, whichever button.
  for (ZelkButton b : {ZelkButton::DPadRight, ZelkButton::DPadDown, ZelkButton::DPadLeft}) {
    controls->pressed = {b};
    // Three frames last 3/72 = 0.042 s, so all three presses fall inside the 0.05 s pause.
    Frames(1);
  }
  controls->pressed.clear();
  EXPECT_NEAR(ds->Ball_PhyMat->bounciness(), 0.4f, 1e-6f);
  // 0.3 plus one step. A second DPadRight would have given 0.5, and an accepted DPadLeft would
  // have taken a step back.
  EXPECT_NEAR(ds->Ball_PhyMat->dynamicFriction(), 0.4f, 1e-6f) << "only the first press counted";
  EXPECT_EQ(m->CURRENT_EDITING_TARGET, T::Ball_Friction);
  // Together with the three frames above this passes the end of the pause, with nothing pressed in
  // the meantime.
  Seconds(0.05f);
  EXPECT_TRUE(m->canPress);
  controls->pressed = {ZelkButton::DPadRight};
  Frames(1);
  controls->pressed.clear();
  EXPECT_NEAR(ds->Ball_PhyMat->dynamicFriction(), 0.5f, 1e-6f);
}

TEST_F(TuningMenuTest, DPadButtonsOfOneFrameAreAllHandled) {
  DebugMenu* m = MakeMenu();
  // The pause holds back later frames, not the other buttons of the frame that started it, so all
  // three presses take effect.
  controls->pressed = {ZelkButton::DPadDown, ZelkButton::DPadUp, ZelkButton::DPadRight};
  Frames(1);
  controls->pressed.clear();
  // Down to Ball_Mass, then up from it to Ball_Friction, whose friction rises.
  EXPECT_EQ(m->CURRENT_EDITING_TARGET, T::Ball_Friction);
  EXPECT_NEAR(ds->Ball_PhyMat->dynamicFriction(), 0.4f, 1e-6f);
}

TEST_F(TuningMenuTest, WithoutABackEndOrGameStateTheMenuDoesNothing) {
  DebugMenu* m = MakeMenu();
  // An empty handle stands for having no input back end. The menu must neither fail, nor start its
  // pause, nor write its title.
  Controls::Instance = engine::Handle<Controls>();
  Frames(3);
  EXPECT_TRUE(m->canPress);
  EXPECT_EQ(m->Title->text, "");
}

TEST_F(TuningMenuTest, IncrementButtonsStepTheirQuantity) {
  struct Case {
    T target;
    Inc sign;
    float want;  // the value after one click
    const char* text;
  };
  const Case cases[] = {
      {T::Ball_Friction, Inc::INCREMENT, 0.4f, "0.4"},
      {T::Ground_Friction, Inc::DECREMENT, 0.7f, "0.7"},
      {T::PreHit_Bounciness, Inc::INCREMENT, 0.1f, "0.1"},
      {T::Ball_Velocity, Inc::INCREMENT, 15.3f, "15.3"},
      {T::Ball_Velocity, Inc::DECREMENT, 15.1f, "15.1"},
      {T::Block_Mass, Inc::INCREMENT, 0.011f + 0.010000001f, "0.021"},
      {T::Ball_Mass, Inc::DECREMENT, 0.015f - 0.010000001f, "0.004999999"},
  };
  for (const Case& c : cases) {
    // The cases share one game state, so each starts from the same values. Without this reset the
    // second speed case would step down from 15.3 and not from 15.2.
    ds->Ball_PhyMat->SetDynamicFriction(0.3f);
    ds->Ball_PhyMat->SetStaticFriction(0.3f);
    ds->Ground_PhyMat->SetDynamicFriction(0.8f);
    ds->Ground_PhyMat->SetStaticFriction(0.8f);
    ds->PreHit_PhyMat->SetBounciness(0.0f);
    ds->Ball_Velocity = 15.2f;
    ds->Block_Mass = 0.011f;
    ds->Ball_Mass = 0.015f;
    ds->massUpdated = false;
    DebugUI_IncrementButton* b = MakeButton(c.target, c.sign);
    ClickWithAction(b);
    // A click marks the press as used for this frame, so other readers of the same button can tell
    // that the UI took it.
    EXPECT_TRUE(UIShotDisabler::PressUsedThisFrame());
    const float got = tuning::Shown(*ds, c.target);
    EXPECT_FLOAT_EQ(got, c.want) << ToString(c.target);
    // The sum 0.021000001 is shown shortened to 0.021, while 0.004999999 appears in full. The odd
    // last digit comes from the mass step of 0.010000001.
    EXPECT_EQ(b->EditingTargetTextValue->text, c.text) << ToString(c.target);
    // Just the two masses raise the flag. Frictions, bounciness and speed are changed without it.
    EXPECT_EQ(ds->massUpdated, tuning::IsMass(c.target)) << ToString(c.target);
    engine::Destroy(b->gameObject());
    Frames(1);
  }
  EXPECT_FLOAT_EQ(ds->Ball_PhyMat->staticFriction(), 0.3f) << "the button moves the dynamic friction only";
  EXPECT_FLOAT_EQ(DebugUI_IncrementButton::kMassStep, 0.010000001f);
}

TEST_F(TuningMenuTest, IncrementButtonNeedsActionAndShowsTheSpeedEachFrame) {
  DebugUI_IncrementButton* speed = MakeButton(T::Ball_Velocity, Inc::INCREMENT);
  EXPECT_EQ(speed->EditingTargetTextValue->text, "15.2") << "shown when created";
  speed->OnPointerEnter();
  speed->OnPointerStay();
  // Staying on the button without Action leaves the value alone, but the hover by itself already
  // sets the shot override checked next.
  EXPECT_FLOAT_EQ(ds->Ball_Velocity, 15.2f) << "hovering alone clicks nothing";
  EXPECT_TRUE(UIShotDisabler::UI_BallShot_Override);
  speed->OnPointerExit();
  ds->Ball_Velocity = 21.8f;  // the rig's speed step
  Frames(1);
  // The value was changed behind the button's back, so the new text shows that it reads the speed
  // again each frame and not just on its own clicks.
  EXPECT_EQ(speed->EditingTargetTextValue->text, "21.8");
}

TEST_F(TuningMenuTest, AMassClickReachesEveryBlockInTheNextFrame) {
  // The whole tree is built under an inactive root, so the section and the handler wake with all
  // blocks already in place.
  engine::GameObject* root = MakeInactive("Towers");
  root->AddComponent<UndoSystem>();
  engine::GameObject* section = engine::GameObject::Create("Section", root->transform());
  section->AddComponent<ForceSleepingAgent>();
  std::vector<engine::Rigidbody*> blocks;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* b = engine::GameObject::Create("Cube" + std::to_string(i), section->transform());
    b->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
    b->AddComponent<engine::BoxCollider>();
    auto* rb = b->AddComponent<engine::Rigidbody>();
    // Without gravity the blocks stay where they are, as there is no floor below them.
    rb->SetUseGravity(false);
    blocks.push_back(rb);
  }
  auto* handler = root->AddComponent<NestedTowerHandler>();
  handler->LevelParents = {root->transform()};
  root->SetActive(true);
  // Lets the towers finish starting up before the mass changes.
  Frames(2);
  DebugUI_IncrementButton* b = MakeButton(T::Block_Mass, Inc::INCREMENT);
  ClickWithAction(b);
  // The click itself changes the stored mass and raises massUpdated. The bodies get the new value
  // during this frame.
  Frames(1);
  for (auto* rb : blocks) EXPECT_FLOAT_EQ(rb->mass(), 0.011f + 0.010000001f);
  // The flag is lowered once the mass has been handed out, so the same change is not applied again
  // each frame.
  EXPECT_FALSE(ds->massUpdated);
}

TEST_F(TuningMenuTest, AMassOfZeroOrLessIsSkippedWithOneWarning) {
  engine::GameObject* section = MakeInactive("Section");
  auto* agent = section->AddComponent<ForceSleepingAgent>();
  std::vector<engine::Rigidbody*> blocks;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* b = engine::GameObject::Create("Cube", section->transform());
    // Two units apart, so the blocks do not touch and nothing but the call below acts on them.
    b->transform()->SetLocalPosition({2.0f * i, 0, 0});
    b->AddComponent<engine::BoxCollider>();
    auto* rb = b->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    // The value the blocks must still have after both rejected calls.
    rb->SetMass(0.011f);
    blocks.push_back(rb);
  }
  section->SetActive(true);
  Frames(1);
  // Two decrements from 0.011 leave it below zero.
  for (float mass : {0.011f - 2 * 0.010000001f, 0.0f}) {
    // Cleared for each value, so the single warning is counted per call. One call for four blocks
    // gives one warning, not four.
    log->Clear();
    // The first value is 0.011 - 0.020000002 = -0.009000002 and the second is exactly zero, so
    // both sides of the limit are covered.
    agent->ChangeBlockMass(mass);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "is not above zero; the blocks keep theirs"), 1) << mass;
    EXPECT_EQ(log->Count(engine::LogLevel::Error, ""), 0) << mass;
    for (auto* rb : blocks) EXPECT_FLOAT_EQ(rb->mass(), 0.011f);
  }
}

TEST_F(TuningMenuTest, PanelButtonShowsItsGroupAndPanel) {
  engine::GameObject* mainObj = MakeInactive("DebugUI");
  auto* main = mainObj->AddComponent<DebugUI_Main>();
  // Switcher, group, button: the switcher is on the parent of the button's parent.
  engine::GameObject* a = engine::GameObject::Create("GroupA", mainObj->transform());
  engine::GameObject* bGroup = engine::GameObject::Create("GroupB", mainObj->transform());
  auto* panelA = engine::GameObject::Create("PanelA")->AddComponent<engine::ui::CanvasGroup>();
  auto* panelB = engine::GameObject::Create("PanelB")->AddComponent<engine::ui::CanvasGroup>();
  main->m_ButtonGroups = {a, bGroup};
  main->m_Canvases = {panelA, panelB};
  // Placed under GroupA, which makes mainObj the parent of its parent, the place where the button
  // looks for the switcher.
  engine::GameObject* buttonObj = MakeInactive("ToB", a->transform());
  auto* button = buttonObj->AddComponent<DebugUI_PanelButton>();
  button->TargetButtonGroup = bGroup;
  button->TargetUICanvas = panelB;
  mainObj->SetActive(true);
  buttonObj->SetActive(true);
  // The button looked the switcher up by itself while waking. The test did not assign it.
  EXPECT_EQ(button->mainManager.get(), main);
  controls->pressed = {ZelkButton::Action};
  button->OnPointerEnter();
  button->OnPointerStay();
  // Button groups are switched by activation, panels by alpha. GroupA holds the clicked button, so
  // the button is switched off by its own click.
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(bGroup->activeSelf());
  EXPECT_FLOAT_EQ(panelA->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(panelB->alpha(), 1.0f);
}

TEST_F(TuningMenuTest, PanelButtonWithoutSwitcherWarnsAndSwitchesNothing) {
  // The object has no parent at all, and being active it looks for the switcher at once. The
  // warning is therefore already in the log on the next line.
  auto* button = engine::GameObject::Create("Lonely")->AddComponent<DebugUI_PanelButton>();
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no DebugUI_Main on the parent of its parent"), 1);
  controls->pressed = {ZelkButton::Action};
  // The click must get through without a switcher to call.
  button->OnPointerEnter();
  button->OnPointerStay();
}

TEST_F(TuningMenuTest, DebugUIRegistersBeforeItsFirstFrame) {
  auto* ui = engine::GameObject::Create("DebugUI")->AddComponent<DebugUI>();
  // Creating the component does not fill Instance yet. Code that runs before the first frame still
  // finds an empty handle.
  EXPECT_FALSE(DebugUI::Instance.get());
  Frames(1);
  EXPECT_EQ(DebugUI::Instance.get().get(), ui);
}

}  // namespace
}  // namespace game::test
