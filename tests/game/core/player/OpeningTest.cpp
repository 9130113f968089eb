// The opening on a small scene built in code: the real player rig (its
// effects, animator and Go back end), a start point, a gallery with two
// children, the named objects the opening hides and shows, a level clock.
// The gates before the end of the boot, the gallery's counters and its skip,
// the cutscene's 26 s, its closing fade and its skip, the hand-over and the
// release; the scene faults the opening survives; and the same opening on
// stand-ins that are only core's interfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "game/core/effects/CamFX_BlackFade.h"
#include "game/core/effects/CamFX_Damage.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/player/CollectablePickup.h"
#include "game/core/player/LaunchedBall.h"
#include "game/core/player/PlacementPoint.h"
#include "game/core/player/ShootingGallery.h"
#include "game/core/state/LevelClock.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallFactory.h"
#include "game/gameplay/hud/timer.h"
#include "game/gameplay/pickups/Pickup.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/tutorial/GalleryTutorial.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"
#include "tests/game/core/support/Opening.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Vector3;
using engine::test::kFrame;

constexpr Vector3 kStart{0, 1.27f, 0};

class OpeningTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    engine::InputSystem::Current();
  }
  /// The rig (boot not yet over), the game state and the scene the opening names.
  void BuildScene(bool withStart = true, Vector3 startAt = kStart) {
    BuildRig(false);
    ds = MakeState();
    if (withStart) {
      GameObject* start = GameObject::Create("TeleportStart");
      start->transform()->SetPosition(startAt);
      start->AddComponent<TeleportPoint>();
    }
    GameObject* g = GameObject::Create("Gallery");
    gallery = g->AddComponent<GalleryTutorial>();
    for (const char* n : {"Targets", "Shelf"}) {
      GameObject* c = GameObject::Create(n);
      c->transform()->SetParent(g->transform(), false);
      c->SetActive(false);
    }
    cards = GameObject::Create("TutorialCards");
    intro = GameObject::Create("Intro_Objects");
    cutscene = GameObject::Create("OpeningCutscene");
    GameObject* heli = GameObject::Create("Helicopter");
    heli->transform()->SetParent(cutscene->transform(), false);
    heli->SetActive(false);
    GameObject* sign = GameObject::Create("Swinging_Controller_Sign");
    GameObject* swing = GameObject::Create("Sign");
    swing->transform()->SetParent(sign->transform(), false);
    swing->AddComponent<engine::anim::Animator>();
    introMan = GameObject::Create("IntroCutscene");
    clock = GameObject::Create("LevelClock")->AddComponent<timer>();
  }
  /// The scene has loaded: the opening starts (its first step runs at once).
  void LoadScene() { pc->OnSceneLoaded(1); }
  /// The boot ends and the opening places the player and shows the gallery.
  void EndBoot() {
    DataStorage::SPLASHES_DONE = true;
    for (int i = 0; i < 72 && !OpeningReached("gallery"); ++i) Frames(1);
    ASSERT_TRUE(OpeningReached("gallery"));
  }
  void TapSkipKey() {
    auto& keys = engine::InputSystem::Current().state();
    keys.SetKey(engine::KeyCode::Backslash, true);
    keys.SetKey(engine::KeyCode::Backslash, false);
    Frames(1);
  }
  /// Frames until the moment is reached; the frames it took.
  int FramesUntil(const char* moment, float limit = 40.0f) {
    int n = 0;
    while (!OpeningReached(moment) && n < limit * 72) {
      Frames(1);
      ++n;
    }
    return n;
  }
  enum class Spoil { None, NoHand, SwapFadeSlot, NoCutscene, NoSignPilotCards, NoGallery };
  void Apply(Spoil s) {
    engine::World& w = *world;
    switch (s) {
      case Spoil::None:
        break;
      case Spoil::NoHand:
        pc->PlayerHand = engine::Handle<GameObject>();
        break;
      case Spoil::SwapFadeSlot: {
        auto& slots = CameraEffects::Instance.get()->Effects;
        std::swap(slots[0], slots[2]);
        break;
      }
      case Spoil::NoCutscene:
        w.DestroyImmediate(cutscene);
        break;
      case Spoil::NoSignPilotCards:
        w.DestroyImmediate(GameObject::Find("Swinging_Controller_Sign"));
        w.DestroyImmediate(introMan);
        w.DestroyImmediate(cards);
        break;
      case Spoil::NoGallery:
        w.DestroyImmediate(gallery->gameObject());
        break;
    }
  }
  void AimUp() {
    const engine::xr::Pose* pose = devices().fedControllerPose(engine::xr::Hand::Right);
    devices().SetControllerPose(engine::xr::Hand::Right, {pose->position, engine::Quaternion::Euler(-60, 0, 0)});
    Frames(2);
  }
  static bool CamAnim(PlayerController* pc) {
    return pc->m_animator.get() && pc->m_animator->GetBool("ShouldPlayCamAnim");
  }
  CamFX_BlackFade* Fade() const { return CameraEffects::Instance.get()->BlackFade(); }

  DataStorage* ds = nullptr;
  GalleryTutorial* gallery = nullptr;
  GameObject *cards = nullptr, *intro = nullptr, *cutscene = nullptr, *introMan = nullptr;
  timer* clock = nullptr;
};

TEST_F(OpeningTest, NothingFiresOrOpensBeforeTheBootEnds) {
  BuildScene();
  AimUp();
  ASSERT_TRUE(BallLauncher::CanFire);
  LoadScene();
  // The gates close in the first step, inside the call that starts the opening.
  EXPECT_FALSE(BallLauncher::CanFire);
  EXPECT_FALSE(TutorialCardMenu::CanShowTutorialCard);
  // Nothing of the level is silenced before the boot ends.
  Seconds(1.0f);
  EXPECT_FALSE(clock->IsPaused);
  EXPECT_TRUE(cards->activeSelf());
  EXPECT_FALSE(OpeningReached("gallery"));
  // The frame the boot ends: the launcher decides before the opening's
  // routine resumes, and the press still fires nothing.
  DataStorage::SPLASHES_DONE = true;
  Hold(true);
  Frames(1);
  Hold(false);
  EXPECT_EQ(ds->Balls, 25);
  EXPECT_EQ(BallCount(), 0);
  EXPECT_TRUE(OpeningReached("gallery"));
}

TEST_F(OpeningTest, OnlyTheGameSceneStartsItAndOnlyOnce) {
  BuildScene();
  for (int index : {0, 2, -1}) pc->OnSceneLoaded(index);
  EXPECT_TRUE(BallLauncher::CanFire) << "another scene's load starts nothing";
  LoadScene();
  LoadScene();  // a second load of the game scene while it runs
  EndBoot();
  EXPECT_EQ(log->Count(LogLevel::Info, "Paused a Timer"), 1);
}

TEST_F(OpeningTest, TheGalleryHoldsTheCountersAtTheStartWithTheLevelSilenced) {
  BuildScene();
  LoadScene();
  EndBoot();
  EXPECT_EQ(pc->transform()->position(), kStart);
  EXPECT_EQ(TeleportPoint::LastTeleport.get()->gameObject()->name(), "TeleportStart");
  EXPECT_TRUE(clock->IsPaused);
  EXPECT_EQ(log->Count(LogLevel::Info, "Paused a Timer"), 1);
  EXPECT_FALSE(cards->activeSelf());
  EXPECT_FALSE(intro->activeSelf());
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(gallery->transform()->GetChild(i)->gameObject()->activeSelf());
  // Whatever the gallery's targets take or give is undone in the next frame.
  ds->Balls = 3;
  ds->Lives = 1;
  Frames(1);
  EXPECT_EQ(ds->Balls, 25);
  EXPECT_EQ(ds->Lives, 3);
  // A press fires nothing and ends the gallery; the cutscene begins 0.55 s later.
  AimUp();
  Hold(true);
  Frames(1);
  Hold(false);
  const int pressed = engine::Time::FrameCount();
  EXPECT_TRUE(GalleryTutorial::TutorialFinished);
  EXPECT_EQ(BallCount(), 0);
  FramesUntil("cutscene");
  EXPECT_NEAR((engine::Time::FrameCount() - pressed) * kFrame, 0.55f, kFrame);
  EXPECT_FALSE(gallery->gameObject()->activeSelf());
  EXPECT_TRUE(cutscene->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_TRUE(CamAnim(pc));
}

TEST_F(OpeningTest, EachSkipInputEndsTheGalleryAndWithoutABackEndOnlyTheKeyCounts) {
  using engine::xr::Control;
  struct Case {
    const char* what;
    bool backEnd;
    Control control;  // on the remote; Control::Count: the desktop skip key
    bool ends;
  };
  const Case cases[] = {
      {"Action", true, Control::Trigger, true},
      {"Back", true, Control::Back, true},
      {"Menu (touchpad click)", true, Control::Touchpad, true},
      {"skip key", true, Control::Count, true},
      {"skip key, no back end", false, Control::Count, true},
      {"Action, no back end", false, Control::Trigger, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    BuildScene();
    LoadScene();
    EndBoot();
    if (!c.backEnd) Controls::Instance = engine::Handle<Controls>();
    if (c.control == Control::Count) {
      TapSkipKey();
    } else {
      devices().SetPressed(engine::xr::Hand::Right, c.control, true);
      Frames(1);
      devices().SetPressed(engine::xr::Hand::Right, c.control, false);
    }
    Frames(1);
    EXPECT_EQ(GalleryTutorial::TutorialFinished.get(), c.ends);
    Seconds(0.6f);
    EXPECT_EQ(OpeningReached("cutscene"), c.ends);
  }
}

TEST_F(OpeningTest, TheGallerysOwnSkipButtonEndsItToo) {
  BuildScene();
  LoadScene();
  EndBoot();
  GalleryTutorial::TutorialFinished = true;
  Seconds(0.6f);
  EXPECT_TRUE(OpeningReached("cutscene"));
}

TEST_F(OpeningTest, WithoutAPressTheClosingFadeStarts25AndAHalfSecondsIn) {
  BuildScene();
  LoadScene();
  EndBoot();
  TapSkipKey();
  FramesUntil("cutscene");
  const int start = engine::Time::FrameCount();
  EXPECT_TRUE(CamAnim(pc));
  EXPECT_FALSE(pc->ShouldFadeOut);
  // The fade that closed the gallery clears early in the cutscene; the next one is the closing fade.
  auto playing = [] { return CameraEffects::Instance.get()->isPlaying(CamEffect::BlackFade); };
  for (int i = 0; i < 5 * 72 && playing(); ++i) Frames(1);
  ASSERT_FALSE(playing());
  int fadeFrame = -1;
  for (int i = 0; i < 27 * 72 && fadeFrame < 0; ++i) {
    Frames(1);
    if (playing()) fadeFrame = engine::Time::FrameCount();
  }
  EXPECT_NEAR((fadeFrame - start) * kFrame, 25.5f, 1.5f * kFrame);
  EXPECT_TRUE(pc->ShouldFadeOut);
  EXPECT_FALSE(CamAnim(pc));
  FramesUntil("handOver");
  EXPECT_FALSE(cutscene->activeSelf());
  EXPECT_FALSE(introMan->activeSelf());
  EXPECT_FALSE(pc->m_animator->enabled());
}

TEST_F(OpeningTest, BackInTheCutsceneIsNearlyBlackAtOnceThenHandsOverAndReleases) {
  BuildScene();
  LoadScene();
  EndBoot();
  TapSkipKey();
  FramesUntil("cutscene");
  Seconds(1.0f);
  // A ball still in flight, the gallery's pickups (any mix of cases) and a placed one.
  engine::Handle<Ball> ball(launcher->m_ballFactory.get()->CreateBall(kStart, Vector3(0, 0, 1)));
  ASSERT_TRUE(ball);
  engine::Handle<Pickup> tutorialHeart(GameObject::Create("Heart_TuToRiAl_2")->AddComponent<Pickup>());
  engine::Handle<Pickup> placed(GameObject::Create("BulletPickup")->AddComponent<Pickup>());
  // One on the gallery's shelf, which the hand-over has already switched off.
  GameObject* shelfItem = GameObject::Create("TutorialBulletPickup");
  shelfItem->transform()->SetParent(gallery->transform()->GetChild(0), false);
  engine::Handle<Pickup> shelfPickup(shelfItem->AddComponent<Pickup>());
  engine::Handle<GameObject> shelfObject(shelfItem);
  devices().SetPressed(engine::xr::Hand::Right, engine::xr::Control::Back, true);
  Frames(1);
  devices().SetPressed(engine::xr::Hand::Right, engine::xr::Control::Back, false);
  EXPECT_FLOAT_EQ(Fade()->fadeAlpha, 0.99f);
  EXPECT_FALSE(CamAnim(pc));
  EXPECT_TRUE(cutscene->activeSelf());
  // The cutscene closes once the fade has passed black and fallen to 0.95; play comes at 0.9.
  FramesUntil("handOver");
  EXPECT_FALSE(cutscene->activeSelf());
  EXPECT_FALSE(introMan->activeSelf());
  EXPECT_LE(Fade()->fadeAlpha, 0.9f);
  EXPECT_GT(Fade()->fadeAlpha, 0.8f);
  EXPECT_TRUE(cards->activeSelf());
  EXPECT_TRUE(BallLauncher::CanFire);
  EXPECT_FALSE(clock->IsPaused);
  ASSERT_TRUE(ball);
  EXPECT_TRUE(ball->m_fadeFlag);
  EXPECT_EQ(ds->Balls, 25);
  EXPECT_EQ(ds->Lives, 3);
  EXPECT_FALSE(TutorialCardMenu::CanShowTutorialCard);
  Frames(1);
  EXPECT_FALSE(tutorialHeart);
  EXPECT_NE(GameObject::Find("Heart_TuToRiAl_2"), nullptr) << "the object stays, without its pickup";
  EXPECT_TRUE(placed);
  EXPECT_FALSE(shelfPickup) << "the hidden gallery's pickup loses its pickup too";
  EXPECT_TRUE(shelfObject);
  // The opening's own fade, at 0.9 at the hand-over, clears by itself long
  // before the release.
  const double handOver = world->GetSubsystem<engine::Timeline>().marks().at("handOver").t;
  for (int i = 0; i < 72 && Fade()->currentStatus() != EffectStatus::StopGracefully; ++i) Frames(1);
  EXPECT_LT(engine::Time::UnscaledTimeDouble() - handOver, 0.3);
  EXPECT_EQ(Fade()->fadeAlpha, 0.0f);
  // The release: the card allowed, the intro objects back, the fade forced off
  // at 0.7 s, 1.1 s and 1.5 s after the hand-over. The view is clear by then,
  // so the test darkens it between the force-offs (a write of the alpha, as the
  // opening's own) to see each one clear it.
  std::vector<double> at;
  for (int i = 0; i < 3 * 72; ++i) {
    if (Fade()->fadeAlpha == 0.0f) Fade()->fadeAlpha = 0.5f;
    Frames(1);
    if (Fade()->fadeAlpha == 0.0f) at.push_back(engine::Time::UnscaledTimeDouble() - handOver);
  }
  ASSERT_EQ(at.size(), 3u) << ::testing::PrintToString(at);
  // Each wait ends in the first frame that reaches it, so the three drift by up to a frame each.
  EXPECT_NEAR(at[0], 0.7, kFrame);
  EXPECT_NEAR(at[1], 1.1, 2 * kFrame);
  EXPECT_NEAR(at[2], 1.5, 3 * kFrame);
  EXPECT_TRUE(TutorialCardMenu::CanShowTutorialCard);
  EXPECT_TRUE(intro->activeSelf());
  EXPECT_TRUE(OpeningReached("released"));
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 0);
}

// A fade that something else plays within the release (a teleport selected
// once the help card is allowed again) is not the opening's: the force-offs
// that follow leave it to rise to black, hold and clear by itself.
TEST_F(OpeningTest, AFadePlayedWithinTheReleaseRunsItsWholeCourse) {
  BuildScene();
  LoadScene();
  EndBoot();
  TapSkipKey();
  FramesUntil("cutscene");
  TapSkipKey();
  FramesUntil("play");
  ASSERT_FALSE(OpeningReached("released"));
  CameraEffects::Instance.get()->PlayEffect(CamEffect::BlackFade);
  const double played = engine::Time::UnscaledTimeDouble();
  float peak = 0.0f;
  while (Fade()->currentStatus() == EffectStatus::Start && engine::Time::UnscaledTimeDouble() - played < 3.0) {
    Frames(1);
    peak = std::max(peak, Fade()->fadeAlpha);
  }
  const double play = world->GetSubsystem<engine::Timeline>().marks().at("play").t;
  EXPECT_GT(engine::Time::UnscaledTimeDouble() - play, 0.4) << "the second force-off came while it ran";
  EXPECT_FLOAT_EQ(peak, 1.0f);
  // 0.225 s up, 0.25 s held, 0.24 s down at the rig's fade speed.
  EXPECT_GT(engine::Time::UnscaledTimeDouble() - played, 0.65);
  FramesUntil("released");
  EXPECT_TRUE(OpeningReached("released"));
  EXPECT_EQ(Fade()->fadeAlpha, 0.0f);
}

// Scene faults: each is said, and the opening still reaches play with the gate open.
TEST_F(OpeningTest, ASceneMissingWhatTheOpeningNamesStillReachesPlay) {
  struct Case {
    const char* what;
    Spoil spoil;        // after BuildScene, before the load
    const char* error;  // "" : nothing said
    bool startExists = true;
    Vector3 startAt = kStart;
  };
  const Case cases[] = {
      {"no hand object", Spoil::NoHand, ""},
      {"start point at the origin", Spoil::None, "stands at the origin", true, Vector3::zero()},
      {"no start point", Spoil::None, "has no active \"TeleportStart\"", false},
      {"slot 0 is not a black fade", Spoil::SwapFadeSlot, "effect slot 0 is not a CamFX_BlackFade"},
      {"no cutscene object", Spoil::NoCutscene, "\"OpeningCutscene\""},
      {"no sign, no pilot, no cards", Spoil::NoSignPilotCards, "\"TutorialCards\""},
      {"no gallery", Spoil::NoGallery, "no active GalleryTutorial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    BuildScene(c.startExists, c.startAt);
    Apply(c.spoil);
    Frames(1);
    LoadScene();
    DataStorage::SPLASHES_DONE = true;
    EXPECT_TRUE(PlayThroughOpening(40.0f));
    EXPECT_TRUE(BallLauncher::CanFire);
    Seconds(1.0f);
    EXPECT_TRUE(OpeningReached("released"));
    EXPECT_TRUE(TutorialCardMenu::CanShowTutorialCard);
    if (*c.error)
      EXPECT_GE(log->Count(LogLevel::Error, c.error), 1) << c.error;
    else
      EXPECT_EQ(log->Count(LogLevel::Error, ""), 0);
  }
}

// Stand-ins for the level's parts, each only one of core's interfaces: the
// opening must drive the clock, the start point, the gallery, the balls and
// the pickups through these alone.
struct StandInClock : engine::Component, LevelClock {
  void SetPaused(bool paused) override { calls.push_back(paused); }
  std::vector<bool> calls;
};
struct StandInPoint : engine::Component, PlacementPoint {
  // Like the real start point, it places the rig on itself before its first frame.
  void OnStart() override { Place(PlayerController::RotationType::NoRot); }
  void TeleportToThis(PlayerController::RotationType type, bool isFullReset) override {
    placements.push_back({type, isFullReset});
    Place(type);
  }
  void Place(PlayerController::RotationType type) {
    if (auto* rig = engine::FindObjectOfType<PlayerController>())
      rig->TeleportTo(transform()->position(), engine::Quaternion::identity(), type);
  }
  std::vector<std::pair<PlayerController::RotationType, bool>> placements;
};
struct StandInGallery : ShootingGallery {};
struct StandInBall : engine::Component, LaunchedBall {
  void HandleDestroy() override { ++destroys; }
  int destroys = 0;
};
struct StandInPickup : CollectablePickup {};

TEST_F(OpeningTest, ItReachesTheLevelOnlyThroughCoresInterfaces) {
  engine::TypeRegistry::Register<StandInClock>("StandInClock");
  engine::TypeRegistry::Register<StandInPoint>("StandInPoint");
  engine::TypeRegistry::Register<StandInGallery>("StandInGallery");
  engine::TypeRegistry::Register<StandInBall>("StandInBall");
  engine::TypeRegistry::Register<StandInPickup>("StandInPickup");
  BuildScene(false);
  world->DestroyImmediate(gallery->gameObject());
  world->DestroyImmediate(clock->gameObject());
  GameObject* start = GameObject::Create("TeleportStart");
  start->transform()->SetPosition(kStart);
  auto* point = start->AddComponent<StandInPoint>();
  auto* standInClock = GameObject::Create("Clock")->AddComponent<StandInClock>();
  GameObject* g = GameObject::Create("Gallery");
  g->AddComponent<StandInGallery>();
  for (const char* n : {"Targets", "Shelf"}) {
    GameObject* c = GameObject::Create(n);
    c->transform()->SetParent(g->transform(), false);
    c->SetActive(false);
  }
  auto* ball = GameObject::Create("Ball")->AddComponent<StandInBall>();
  GameObject* galleryPickup = GameObject::Create("Tutorial_Heart");
  galleryPickup->AddComponent<StandInPickup>();
  GameObject* levelPickup = GameObject::Create("Heart");
  levelPickup->AddComponent<StandInPickup>();

  LoadScene();
  EndBoot();
  EXPECT_EQ(pc->transform()->position(), kStart);
  ASSERT_EQ(point->placements.size(), 1u);
  EXPECT_EQ(point->placements[0].first, PlayerController::RotationType::RotDefault);
  EXPECT_FALSE(point->placements[0].second);
  EXPECT_EQ(standInClock->calls, std::vector<bool>{true});
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(g->transform()->GetChild(i)->gameObject()->activeSelf());

  TapSkipKey();
  FramesUntil("cutscene");
  EXPECT_FALSE(g->activeSelf());
  EXPECT_EQ(ball->destroys, 0);
  TapSkipKey();
  FramesUntil("handOver");
  EXPECT_EQ(standInClock->calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(ball->destroys, 1);
  Frames(1);
  EXPECT_EQ(galleryPickup->GetComponent<StandInPickup>(), nullptr);
  EXPECT_NE(levelPickup->GetComponent<StandInPickup>(), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, ""), 0);
}

}  // namespace
}  // namespace game::test
