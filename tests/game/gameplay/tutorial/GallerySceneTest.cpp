// The help card and the gallery as the game scene holds them, driven from
// boot through the simulated Go remote: once play has begun, the card opens in front of the view
// with every piece drawn and the live controls picture, and closes on Action
// without a shot; the gallery stands on the start point, its targets register
// once the opening shows it, and a gallery zombie knocked off the shelf shows its checkmark;
// the Action that ends the gallery with the pointer on a teleport point selects nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/pickups/Pickup.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/tutorial/GalleryTutorial.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"
#include "game/gameplay/tutorial/TutorialObj_Observer.h"
#include "tests/game/core/support/Opening.h"
#include "tests/game/gameplay/support/GameSceneFixture.h"

namespace game::test {
namespace {

using engine::Vector3;
using engine::xr::Control;
using engine::xr::Hand;

class GallerySceneTest : public GameSceneFixture {
 protected:
  /// Runs from boot into the opening's gallery (toPlay false) or through the
  /// opening, skipped, into play (toPlay true).
  void Boot(bool toPlay) {
    if (toPlay) {
      ASSERT_TRUE(PlayThroughOpening());
    } else {
      for (int i = 0; i < 20 * 72 && !OpeningReached("gallery"); ++i) Frames(1);
      ASSERT_TRUE(OpeningReached("gallery"));
    }
    TakeLiveGame();
  }
  void Menu() {
    devices().SetTouched(Hand::Right, Control::Touchpad, true);
    devices().SetAxis(Hand::Right, engine::xr::Axis::Touchpad, {0, 0});
    devices().SetPressed(Hand::Right, Control::Touchpad, true);
    Frames(1);
    devices().SetPressed(Hand::Right, Control::Touchpad, false);
    devices().SetTouched(Hand::Right, Control::Touchpad, false);
    Frames(1);
  }
};

TEST_F(GallerySceneTest, TheHelpCardOpensInFrontWithEveryPieceAndTheLivePictureAndClosesWithoutAShot) {
  Boot(true);  // the card may be opened once the opening has handed over to play
  engine::GameObject* cards = engine::GameObject::Find("TutorialCards");
  ASSERT_NE(cards, nullptr);
  auto* card = cards->GetComponent<TutorialCardMenu>();
  ASSERT_NE(card, nullptr);
  ASSERT_EQ(card->m_renderers.size(), 4u);
  for (auto& r : card->m_renderers) EXPECT_FALSE(r.get()->enabled());

  Menu();
  ASSERT_TRUE(card->showing);
  Frames(18);  // the card has grown to full size
  for (auto& r : card->m_renderers) {
    SCOPED_TRACE(r.get()->gameObject()->name());
    EXPECT_TRUE(r.get()->enabled());
    EXPECT_TRUE(r.get()->gameObject()->activeInHierarchy());
  }
  EXPECT_EQ(cards->transform()->localScale(), (Vector3{1, 1, 1}));
  auto* diagram = engine::GameObject::Find("Diagram")->GetComponent<engine::render::MeshRenderer>();
  EXPECT_EQ(diagram->material()->GetTexture("_MainTex"), Controls::Live()->controlsImage->texture());
  const Vector3 rig = pc->transform()->position();
  const Vector3 at = cards->transform()->position();
  EXPECT_NEAR(at.y, rig.y, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(at, rig), std::sqrt(2.5f * 2.5f + 0.5f * 0.5f), 1e-3f);

  const int balls = ds->Balls;
  Press();
  EXPECT_FALSE(card->showing);
  EXPECT_EQ(ds->Balls, balls);
  EXPECT_EQ(BallCount(), 0);
  for (engine::Transform* t : cards->transform()->children()) EXPECT_FALSE(t->gameObject()->activeSelf());
  Menu();  // and it opens again, every piece back
  Frames(1);
  for (auto& r : card->m_renderers) EXPECT_TRUE(r.get()->gameObject()->activeInHierarchy());
}

TEST_F(GallerySceneTest, TheGalleryStandsOnTheStartPointAndItsTargetsRegisterAndShowTheirCheckmarks) {
  Boot(false);  // the opening shows the gallery's two children
  auto* gallery = engine::FindObjectOfType<GalleryTutorial>();
  ASSERT_NE(gallery, nullptr);
  ASSERT_EQ(gallery->transform()->childCount(), 2);
  TeleportPoint* start = nullptr;
  for (auto* p : engine::FindObjectsOfType<TeleportPoint>())
    if (p->gameObject()->name() == "TeleportStart") start = p;
  ASSERT_NE(start, nullptr);
  EXPECT_NEAR(gallery->transform()->position().x, start->transform()->position().x, 1e-4f);
  EXPECT_NEAR(gallery->transform()->position().z, start->transform()->position().z, 1e-4f);

  for (engine::Transform* child : gallery->transform()->children()) EXPECT_TRUE(child->gameObject()->activeSelf());
  std::vector<std::string> names;
  for (auto& h : gallery->ObjectsRemaining) names.push_back(h.get()->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"TutorialZombie_01", "TutorialZombie_02", "TutorialZombie_03",
                                             "TutorialBulletPickup", "TutorialHeartPickup", "GalleryPixie_01_Model",
                                             "GalleryPixie_02_Model"}));
  for (auto* p : engine::FindObjectsOfType<Pickup>()) {
    if (p->gameObject()->name().find("Tutorial") != std::string::npos) {
      EXPECT_TRUE(p->IsTutorial);
    }
  }
  // The gallery's figures are never counted as the level's.
  const int zombies = ds->BadGuysRemaining;

  // Knock the middle zombie off the shelf: its checkmark pops up; the others stay hidden.
  engine::GameObject* fig = engine::GameObject::Find("TutorialZombie_02");
  ASSERT_NE(fig, nullptr);
  fig->GetComponent<engine::Rigidbody>()->SetVelocity({0, 2, 9});
  for (int i = 0; i < 72 && !fig->GetComponent<CharacterBehavior>()->m_knockedDown; ++i) Frames(1);
  ASSERT_TRUE(fig->GetComponent<CharacterBehavior>()->m_knockedDown);
  Frames(30);
  EXPECT_EQ(gallery->ObjectsRemaining.size(), 6u);
  auto mark = [](const char* name) {
    engine::GameObject* m = engine::GameObject::Find(name);
    return m ? m->transform()->children()[0]->gameObject()->activeSelf() : false;
  };
  EXPECT_TRUE(mark("Checkmark_02"));
  EXPECT_FALSE(mark("Checkmark_01"));
  EXPECT_FALSE(mark("Checkmark_03"));
  EXPECT_EQ(ds->BadGuysRemaining, zombies);

  // The heart counter shows the gallery's hearts.
  ds->TutHeartCount = 2;
  Frames(1);
  EXPECT_EQ(engine::GameObject::Find("HeartCount")->GetComponent<engine::ui::Text>()->text, "2/3");
}

TEST_F(GallerySceneTest, TheActionThatEndsTheGalleryOverAHoveredPointSelectsNothingAndPlayStartsOnTheStart) {
  Boot(false);
  TeleportPoint* start = PointNamed("TeleportStart");
  TeleportPoint* near = PointNamed("Teleport_01");
  ASSERT_TRUE(start && near);
  const Vector3 home = pc->transform()->position();
  AimAt(near->transform()->position() + Vector3(0, -0.6f, 0));  // its pad's collider, as a player would
  ASSERT_TRUE(near->currentlyActive);

  Press();
  EXPECT_TRUE(GalleryTutorial::TutorialFinished);
  Seconds(1.0f);  // past the 0.4 s a selection would take to move the player
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), start);
  EXPECT_FALSE(near->AmbushCountdownCo.IsRunning());
  EXPECT_FALSE(BallLauncher::CanFire);  // the opening keeps the gate shut into its cutscene
  EXPECT_EQ(pc->transform()->position(), home);

  ASSERT_TRUE(PlayThroughOpening());
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), start);
  EXPECT_EQ(pc->transform()->position(), home);
  EXPECT_FALSE(near->AmbushCountdownCo.IsRunning());
}

}  // namespace
}  // namespace game::test
