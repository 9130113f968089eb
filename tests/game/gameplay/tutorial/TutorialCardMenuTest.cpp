// The help card on the real Go rig: Menu opens it in front of the view (a
// table of rig, head and pitch cases), each close button closes it and that
// press neither fires, turns nor selects, a card that may not be shown closes
// itself and leaves turning free in the next frame, Menu does nothing while
// the card may not be shown, and the desktop key with Menu in one frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"
#include "tests/game/gameplay/support/RigFixture.h"

namespace game::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::xr::Control;
using engine::xr::Hand;

// The card's pieces as the game scene has them (the controller animates them by name).
const std::vector<std::string> kParts = {"Backing", "Diagram", "Title", "Hint"};

float Yaw(engine::Transform* t) { return t->eulerAngles().y; }

class TutorialCardMenuTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    card = MakeCard();
    Frames(2);
  }

  TutorialCardMenu* MakeCard() {
    engine::GameObject* go = MakeInactive("TutorialCards");
    for (const std::string& name : kParts)
      engine::GameObject::Create(name, go->transform())->AddComponent<engine::render::MeshRenderer>();
    auto* anim = go->AddComponent<engine::anim::Animator>();
    std::string err;
    auto controller =
        engine::anim::AnimatorController::LoadAsset(engine::Assets::Root() + "/anim/TutorialCard.json", err);
    EXPECT_NE(controller, nullptr) << err;
    anim->SetController(controller);
    anim->SetEnabled(false);
    auto* c = go->AddComponent<TutorialCardMenu>();
    go->SetActive(true);
    return c;
  }

  /// Feeds one control for the next frame; Menu is the Go touchpad's middle click, a turn its left or right edge.
  void Feed(Control c, bool down, float padX = 0.0f) {
    if (c == Control::Touchpad) {
      devices().SetTouched(Hand::Right, c, down);
      devices().SetAxis(Hand::Right, engine::xr::Axis::Touchpad, {padX, 0.0f});
    }
    devices().SetPressed(Hand::Right, c, down);
  }
  void Menu() {
    Feed(Control::Touchpad, true);
    Frames(1);
    Feed(Control::Touchpad, false);
    Frames(1);
  }
  bool PartsShown() const {
    for (engine::Transform* t : card->transform()->children()) {
      auto* r = t->gameObject()->GetComponent<engine::render::MeshRenderer>();
      if (!t->gameObject()->activeSelf() || !r->enabled()) return false;
    }
    return true;
  }
  bool AnyPartActive() const {
    for (engine::Transform* t : card->transform()->children())
      if (t->gameObject()->activeSelf()) return true;
    return false;
  }
  bool AnimatorOn() const { return card->m_animator.get()->enabled(); }

  TutorialCardMenu* card = nullptr;
};

TEST_F(TutorialCardMenuTest, TheCardStartsHiddenWithEveryPieceTaken) {
  EXPECT_EQ(card->m_renderers.size(), kParts.size());
  EXPECT_EQ(card->m_playerController.get(), pc);
  EXPECT_EQ(card->m_controls.get(), Controls::Live());
  for (auto& r : card->m_renderers) EXPECT_FALSE(r.get()->enabled());
  EXPECT_FALSE(card->showing);
  EXPECT_FALSE(AnimatorOn());
}

TEST_F(TutorialCardMenuTest, MenuOpensTheCardAheadAndLeftInTheViewYawLevelWhateverThePitch) {
  struct Case {
    const char* name;
    float spaceYaw;  // the tracking space's world yaw (turns, recalibration)
    Vector3 head;    // the head's own pitch, yaw, roll
    Vector3 rig;
  };
  for (const Case& k : std::vector<Case>{{"straight ahead", 0, {0, 0, 0}, {0, 1.27f, 0}},
                                         {"head turned", 0, {0, 90, 0}, {3, 1.27f, -2}},
                                         {"turned rig and head", 45, {0, 45, 0}, {0, 2, 5}},
                                         {"looking down, tilted", 0, {50, 30, 20}, {1, 1.27f, 1}},
                                         {"looking up, turned back", 180, {-40, 0, 0}, {0, 1.27f, 0}}}) {
    SCOPED_TRACE(k.name);
    pc->transform()->SetPosition(k.rig);
    pc->P()->SetRotation(Quaternion::Euler(0, k.spaceYaw, 0));
    devices().SetHeadRotation(Quaternion::Euler(k.head));
    Frames(1);
    Menu();
    ASSERT_TRUE(card->showing);
    EXPECT_TRUE(TutorialCardMenu::ShowingTutorialCard);
    EXPECT_FALSE(BallLauncher::CanFire);
    EXPECT_TRUE(PartsShown());
    const float yaw = k.spaceYaw + k.head.y;
    const Quaternion r = Quaternion::Euler(0, yaw, 0);
    const Vector3 want = k.rig + r * Vector3(-0.5f, 0, 2.5f);
    const Vector3 got = card->transform()->position();
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, k.rig.y, 1e-4f);  // at the rig's height
    EXPECT_NEAR(got.z, want.z, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(got, k.rig), std::sqrt(2.5f * 2.5f + 0.5f * 0.5f), 1e-4f);
    EXPECT_LT(Quaternion::Angle(card->transform()->rotation(), r), 0.01f);
    Menu();  // closes
    ASSERT_FALSE(card->showing);
  }
}

TEST_F(TutorialCardMenuTest, EachCloseButtonClosesAndThatPressNeitherFiresNorTurns) {
  struct Case {
    const char* name;
    Control control;
    bool withTurn;  // a turn asked for in the same frame (the Go's Menu is the pad itself)
  };
  for (const Case& k : std::vector<Case>{
           {"Action", Control::Trigger, true}, {"Back", Control::Back, true}, {"Menu", Control::Touchpad, false}}) {
    SCOPED_TRACE(k.name);
    Menu();
    ASSERT_TRUE(card->showing);
    const float yaw = Yaw(pc->P());
    Feed(k.control, true);
    if (k.withTurn) Feed(Control::Touchpad, true, -1.0f);
    Frames(1);
    EXPECT_FALSE(card->showing);
    EXPECT_FALSE(TutorialCardMenu::ShowingTutorialCard);
    EXPECT_TRUE(TutorialCardMenu::closedThisFrame);
    EXPECT_TRUE(BallLauncher::CanFire);
    EXPECT_FALSE(AnimatorOn());
    EXPECT_FALSE(AnyPartActive());
    EXPECT_EQ(BallCount(), 0);
    EXPECT_EQ(ds->Balls, 25);
    Feed(k.control, false);
    Feed(Control::Touchpad, false);
    Frames(1);
    EXPECT_FALSE(TutorialCardMenu::closedThisFrame);
    Seconds(0.2f);
    EXPECT_NEAR(Yaw(pc->P()), yaw, 0.01f);
  }
  // The next press fires again.
  Press();
  EXPECT_EQ(BallCount(), 1);
}

TEST_F(TutorialCardMenuTest, TheActionThatClosesTheCardSelectsNoHoveredPoint) {
  auto* go = engine::GameObject::Create("Teleport_X");
  go->transform()->SetPosition({0, 1.27f, 6});
  auto* point = go->AddComponent<TeleportPoint>();
  Frames(1);
  Menu();
  point->OnPointerEnter();
  Press();
  EXPECT_FALSE(card->showing);
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), nullptr);
  point->OnPointerEnter();
  Press();  // the card is closed: this one selects
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), point);
}

TEST_F(TutorialCardMenuTest, ClosingDuringATeleportMoveOpensTheFiringGateAtOnce) {
  auto* go = engine::GameObject::Create("Teleport_X");
  go->transform()->SetPosition({0, 1.27f, 6});
  auto* point = go->AddComponent<TeleportPoint>();
  Frames(1);
  point->OnPointerEnter();
  Press();
  ASSERT_FALSE(BallLauncher::CanFire);  // the move is under way
  Menu();
  Menu();
  EXPECT_TRUE(BallLauncher::CanFire);
}

TEST_F(TutorialCardMenuTest, ACardThatMayNotShowClosesItselfAndTurningIsFreeInTheNextFrame) {
  Menu();
  ASSERT_TRUE(card->showing);
  TutorialCardMenu::CanShowTutorialCard = false;  // an end view begins
  Frames(1);
  EXPECT_FALSE(card->showing);
  EXPECT_TRUE(TutorialCardMenu::closedThisFrame);
  EXPECT_TRUE(BallLauncher::CanFire);
  Frames(1);
  EXPECT_FALSE(TutorialCardMenu::closedThisFrame);
  // Turning works through the end view.
  const float yaw = Yaw(pc->P());
  Feed(Control::Touchpad, true, 1.0f);
  Frames(1);
  Feed(Control::Touchpad, false, 1.0f);
  Seconds(0.2f);
  EXPECT_NEAR(Yaw(pc->P()), std::fmod(yaw + 45.0f, 360.0f), 0.01f);
  // Menu and the desktop key do nothing while the card may not be shown.
  BallLauncher::CanFire = false;  // as the ending leaves it
  Menu();
  engine::InputSystem::Current().state().SetKey(engine::KeyCode::UpArrow, true);
  Frames(1);
  engine::InputSystem::Current().state().SetKey(engine::KeyCode::UpArrow, false);
  Frames(1);
  EXPECT_FALSE(card->showing);
  EXPECT_FALSE(TutorialCardMenu::ShowingTutorialCard);
  EXPECT_FALSE(BallLauncher::CanFire);
  // After the reset it opens again.
  TutorialCardMenu::CanShowTutorialCard = true;
  Menu();
  EXPECT_TRUE(card->showing);
}

TEST_F(TutorialCardMenuTest, TheDesktopKeyTogglesAndWithMenuInOneFrameEndsClosed) {
  auto& keys = engine::InputSystem::Current().state();
  keys.SetKey(engine::KeyCode::UpArrow, true);
  Frames(1);
  keys.SetKey(engine::KeyCode::UpArrow, false);
  Frames(1);
  EXPECT_TRUE(card->showing);
  keys.SetKey(engine::KeyCode::UpArrow, true);
  Frames(1);
  EXPECT_FALSE(card->showing);
  EXPECT_TRUE(TutorialCardMenu::closedThisFrame);
  keys.SetKey(engine::KeyCode::UpArrow, false);
  Frames(1);
  // Both at once, card closed: it opens on the key and closes on Menu.
  keys.SetKey(engine::KeyCode::UpArrow, true);
  Feed(Control::Touchpad, true);
  Frames(1);
  EXPECT_FALSE(card->showing);
  EXPECT_TRUE(TutorialCardMenu::closedThisFrame);
  EXPECT_TRUE(BallLauncher::CanFire);
  EXPECT_FALSE(AnimatorOn());
}

TEST_F(TutorialCardMenuTest, WithoutARigTheCardDoesNotOpen) {
  engine::Destroy(pc->gameObject());
  Frames(1);
  auto& keys = engine::InputSystem::Current().state();
  keys.SetKey(engine::KeyCode::UpArrow, true);
  Frames(1);
  EXPECT_FALSE(card->showing);
  EXPECT_FALSE(TutorialCardMenu::ShowingTutorialCard);
}

}  // namespace
}  // namespace game::test
