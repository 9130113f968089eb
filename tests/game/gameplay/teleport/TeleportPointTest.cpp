// Teleport points: selection with its fade, sound, announcement and delayed
// move; the 0.4 s leave grace; visibility by distance; the start placement;
// the helipad; the gates; and the ambush countdown with its spawn rules.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/effects/CameraEffects.h"
#include "game/gameplay/enemies/AmbushZombie_AI.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/teleport/TrapTeleportHandler.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"
#include "tests/game/gameplay/support/RigFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

// Drives teleport points the way a player does: a point is hovered, the press is held for one
// frame, and frames are then stepped to watch the delayed move and the ambush countdown. The
// points share static state, namely the last teleport, the pointing flag, the announcement event,
// the firing gate and the help card flags, so a test sets what it depends on before it presses.
// The ambush fixture builds on this one by selecting a point and waiting past the move, so that
// its tests begin with the countdown already running.
class TeleportPointTest : public RigFixture {
 protected:
  TeleportPoint* Point(const std::string& name, Vector3 pos, bool withTemplate = true) {
    // The object stays inactive until collider, renderer, glow and template are in place, so
    // whatever the point does on activation finds them all.
    engine::GameObject* go = MakeInactive(name);
    go->transform()->SetPosition(pos);
    go->SetLayer(engine::LayerMask::NameToLayer("PointerInteractOBJ"));
    auto* cap = go->AddComponent<engine::CapsuleCollider>();
    cap->SetIsTrigger(true);
    go->AddComponent<engine::render::MeshRenderer>();
    engine::GameObject::Create("Glow", go->transform())->AddComponent<engine::render::ParticleSystem>();
    auto* p = go->AddComponent<TeleportPoint>();
    if (withTemplate) {
      std::string err;
      p->AmbushZombieTemplate = engine::TemplateRef::Get("AmbushZombie", err);
    }
    go->SetActive(true);
    return p;
  }
  /// Hovers p and presses Action in the next frame.
  void Select(TeleportPoint* p) {
    // No exit follows, so the point stays hovered after the call. The release after the frame
    // makes the next Select a new press instead of a held one.
    p->OnPointerEnter();
    Hold(true);
    Frames(1);
    Hold(false);
  }
  Vector3 RigPos() const { return pc->transform()->position(); }
  std::vector<AmbushZombie_AI*> Zombies() const { return engine::FindObjectsOfType<AmbushZombie_AI>(); }
};

TEST_F(TeleportPointTest, TheStartPointPlacesThePlayerAndSetsTheVisibilityOfThePointsStartedBeforeIt) {
  // Near lies exactly 12 m from the start and Far 1 mm further out. Both are created before the
  // start point, so they are the ones its placement has to update.
  TeleportPoint* near = Point("Near", {0, 1.27f, 12});
  TeleportPoint* far = Point("Far", {0, 1.27f, 12.001f});
  TeleportPoint* start = Point("TeleportStart", {0, 1.27f, 0});
  Frames(1);
  EXPECT_EQ(RigPos(), (Vector3{0, 1.27f, 0}));
  // The placement at the start is no selection: nothing is recorded as the last teleport and no
  // countdown begins.
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), nullptr);
  // The limit is inclusive: 12 m is shown, 12.001 m is not.
  EXPECT_TRUE(near->IsShown());
  EXPECT_FALSE(far->IsShown());
  EXPECT_FALSE(start->IsShown());
  EXPECT_FALSE(start->AmbushCountdownCo.IsRunning());
}

TEST_F(TeleportPointTest, SelectingClosesTheGateFadesSoundsAnnouncesAndMovesPointFourSecondsLater) {
  TeleportPoint* start = Point("TeleportStart", {0, 1.27f, 0});
  Frames(1);
  TeleportPoint* b = Point("Teleport_B", {0, 1.27f, 10});
  Frames(1);
  // Set by hand, because the start placement leaves the last teleport empty and the test needs a
  // point to leave.
  TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>(start);
  std::vector<std::pair<TeleportPoint*, TeleportPoint*>> seen;
  TeleportPoint::OnTeleported->Subscribe([&](TeleportPoint* p) {
    // Stores the last teleport as a listener sees it during the announcement, which differs from
    // its value after the press.
    seen.push_back({p, TeleportPoint::LastTeleport.get().get()});
  });
  const size_t sounds = Sounds().size();
  Select(b);
  EXPECT_FALSE(BallLauncher::CanFire);
  EXPECT_TRUE(CameraEffects::Instance.get()->isPlaying(CamEffect::BlackFade));
  ASSERT_EQ(Sounds().size(), sounds + 1);
  EXPECT_EQ(Sounds().back(), "teleport");
  // Listeners are told while the last teleport still names the point being left, so they can
  // compare the old with the new; only afterwards does it become b.
  EXPECT_EQ(seen, (std::vector<std::pair<TeleportPoint*, TeleportPoint*>>{{b, start}}));
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), b);
  EXPECT_EQ(RigPos(), (Vector3{0, 1.27f, 0}));
  EXPECT_FALSE(b->IsShown());
  EXPECT_TRUE(start->IsShown());

  // The move is due 0.4 s after the press, which is 28.8 frames at 72 per second: not yet at frame
  // 28, done at frame 29.
  Frames(28);  // 28 frames after the press: 0.389 s
  EXPECT_EQ(RigPos(), (Vector3{0, 1.27f, 0}));
  EXPECT_FALSE(BallLauncher::CanFire);
  Frames(1);  // 0.403 s
  EXPECT_EQ(RigPos(), (Vector3{0, 1.27f, 10}));
  EXPECT_TRUE(BallLauncher::CanFire);
}

TEST_F(TeleportPointTest, APressShortlyAfterThePointerLeftStillSelects) {
  struct Case {
    float after;
    bool selects;
  };
  // The two times lie on either side of the 0.4 s grace.
  for (const Case& c : std::vector<Case>{{0.38f, true}, {0.41f, false}}) {
    SCOPED_TRACE(c.after);
    TeleportPoint* p = Point("Teleport_X", {0, 1.27f, 6});
    Frames(1);
    // Cleared for each case, so that a selection made in the case before cannot count for this
    // one.
    TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>();
    p->OnPointerEnter();
    Frames(1);
    p->OnPointerExit();
    // Leaving does not drop the point at once; the shared flag stays set until the grace has run
    // out.
    EXPECT_TRUE(TeleportPoint::PointingAtTeleporter);
    Seconds(c.after);
    EXPECT_EQ(p->currentlyActive, c.selects);
    EXPECT_EQ(TeleportPoint::PointingAtTeleporter.get(), c.selects);
    Hold(true);
    Frames(1);
    Hold(false);
    EXPECT_EQ(TeleportPoint::LastTeleport.get().get() == p, c.selects);
    // Longer than the 0.4 s move delay, so a move started by the press is over before its point is
    // destroyed.
    Seconds(1.0f);
    engine::Destroy(p->gameObject());
    Frames(1);
  }
}

// The pointer left A for B within A's grace: the press goes to B alone.
TEST_F(TeleportPointTest, TheHoveredPointWinsAPressDuringAnotherPointsGrace) {
  TeleportPoint* a = Point("Teleport_A", {-3, 1.27f, 6});
  TeleportPoint* b = Point("Teleport_B", {3, 1.27f, 6});
  Frames(1);
  a->OnPointerEnter();
  Frames(1);
  a->OnPointerExit();
  b->OnPointerEnter();
  // Entering b ends a's grace at once, with no frame between. Otherwise a would still be active
  // and the one press could reach both points.
  EXPECT_FALSE(a->currentlyActive);
  std::vector<TeleportPoint*> announced;
  TeleportPoint::OnTeleported->Subscribe([&](TeleportPoint* p) { announced.push_back(p); });
  Hold(true);
  Frames(1);
  EXPECT_EQ(announced, std::vector<TeleportPoint*>{b});
}

TEST_F(TeleportPointTest, NoSelectionThroughAGate) {
  struct Gate {
    const char* name;
    // Points at the shared flag itself, so one loop can shut and reopen every gate.
    engine::Static<bool>* flag;
    bool blocking;  // the value that shuts the gate
  };
  TeleportPoint* p = Point("Teleport_X", {0, 1.27f, 6});
  Frames(1);
  // The first three gates shut when their flag is true, the last one when it is false.
  for (const Gate& g : std::vector<Gate>{{"ending", &TeleportWinObserver::PlayingEndAnimation, true},
                                         {"help card open", &TutorialCardMenu::ShowingTutorialCard, true},
                                         {"help card closed by this press", &TutorialCardMenu::closedThisFrame, true},
                                         // the opening (the press that ends the gallery) and an end view
                                         {"help card not allowed", &TutorialCardMenu::CanShowTutorialCard, false}}) {
    SCOPED_TRACE(g.name);
    *g.flag = g.blocking;
    Select(p);
    // A blocked press leaves no trace: no last teleport, no closed firing gate and no countdown.
    EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), nullptr);
    EXPECT_TRUE(BallLauncher::CanFire);
    EXPECT_FALSE(p->AmbushCountdownCo.IsRunning());
    *g.flag = !g.blocking;
    // A frame with the gate open again and no press. If the blocked press were kept for later, the
    // next round would find a last teleport.
    Frames(1);
  }
  BallLauncher::CanFire = false;  // the firing gate does not stop a selection
  Select(p);
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), p);
}

TEST_F(TeleportPointTest, TwoSelectionsWithinTheMoveBothHappenInOrder) {
  TeleportPoint* a = Point("Teleport_A", {0, 1.27f, 6});
  TeleportPoint* b = Point("Teleport_B", {0, 1.27f, 10});
  Frames(1);
  Select(a);
  Frames(5);
  Select(b);
  // The last teleport is the newest selection at once, although the rig still has to pass through
  // a.
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), b);
  // The press on a is six frames (0.083 s) older than the one on b. After 0.34 s they are about
  // 0.42 s and 0.34 s old, so only the first move is due; 0.1 s later the second is too.
  Seconds(0.34f);
  EXPECT_EQ(RigPos(), a->transform()->position());
  Seconds(0.1f);
  EXPECT_EQ(RigPos(), b->transform()->position());
}

TEST_F(TeleportPointTest, TheHelipadBeforeTheWinIsAnOrdinaryTeleportAndAfterItStartsTheWin) {
  TeleportPoint* end = Point("TeleportEnd", {0, 4, 10});
  end->gameObject()->AddComponent<TeleportWinObserver>();
  Frames(1);
  end->winObserver = end->GetComponent<TeleportWinObserver>();
  Select(end);
  EXPECT_EQ(Sounds().back(), "teleport");
  EXPECT_FALSE(BallLauncher::CanFire);
  Seconds(0.5f);
  EXPECT_EQ(RigPos(), (Vector3{0, 4, 10}));
  EXPECT_FALSE(end->AmbushCountdownCo.IsRunning());
  EXPECT_EQ(log->Count(engine::LogLevel::Info, "HandleWin"), 0);

  // Moved off the helipad, so that a teleport after the win would show as a change of position.
  pc->transform()->SetPosition({0, 0, 0});
  ds->GameWon = true;
  ds->badGuysCountedRemaining = 80;
  const size_t sounds = Sounds().size();
  Select(end);
  EXPECT_EQ(log->Count(engine::LogLevel::Info, "HandleWin"), 1);
  // After the win the same press takes another path: no teleport sound, no closed firing gate and
  // no move, even 0.5 s later.
  EXPECT_EQ(Sounds().size(), sounds);
  EXPECT_TRUE(BallLauncher::CanFire);
  Seconds(0.5f);
  EXPECT_EQ(RigPos(), (Vector3{0, 0, 0}));
}

TEST_F(TeleportPointTest, TeleportToThisMovesAtOnceAndBecomesTheLastTeleport) {
  TeleportPoint* start = Point("TeleportStart", {0, 1.27f, 0});
  Frames(1);
  // The opening places the player while the help card is not allowed.
  TutorialCardMenu::CanShowTutorialCard = false;
  pc->transform()->SetPosition({5, 5, 5});
  // The direct call is not held back by the help card flag that stops a press, and it moves the
  // rig without the 0.4 s delay: no frame is stepped before the checks.
  start->TeleportToThis(PlayerController::RotationType::RotDefault, false);
  EXPECT_EQ(RigPos(), (Vector3{0, 1.27f, 0}));
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), start);
  EXPECT_FALSE(start->AmbushCountdownCo.IsRunning());
}

// Each test begins 0.5 s after the press on a point at (2, 1.27, 6), so the player has arrived and
// the countdown runs.
class AmbushTest : public TeleportPointTest {
 protected:
  void SetUp() override {
    TeleportPointTest::SetUp();
    point = Point("Teleport_A", {2, 1.27f, 6});
    Frames(1);
    Select(point);
    Seconds(0.5f);
  }
  /// Frames until an ambush zombie exists or seconds pass; the time it took.
  float UntilZombie(float seconds) {
    float t = 0;
    while (Zombies().empty() && t < seconds) {
      Frames(1);
      t += engine::test::kFrame;
    }
    return t;
  }
  TeleportPoint* point = nullptr;
};

TEST_F(AmbushTest, IdlingBringsAZombieAheadOfThePlayerRisingFromTheGround) {
  ASSERT_TRUE(point->AmbushCountdownCo.IsRunning());
  EXPECT_GE(point->TimeUntilAmbush, 8.0f);
  EXPECT_LE(point->TimeUntilAmbush, 11.0f);
  devices().SetHeadRotation(engine::Quaternion::Euler(-20, 90, 0));  // looking right and a little up
  // 120 s hold at least ten periods, as a period lasts 11 s at most.
  const float t = UntilZombie(120.0f);
  ASSERT_EQ(Zombies().size(), 1u);
  // Each period ends on a draw; only the even draw brings the zombie.
  const float periods = (t + 0.5f) / point->TimeUntilAmbush;
  // The 0.5 s spent in SetUp belongs to the first period and is added back. With a period of 10 s,
  // a zombie seen at t = 19.5 gives (19.5 + 0.5) / 10 = 2 whole periods.
  EXPECT_NEAR(periods, std::round(periods), 0.05f);
  AmbushZombie_AI* z = Zombies()[0];
  // The spot is 4 m from the player along the head's horizontal direction and on the ground: yaw
  // 90 points along +x, so (2, 1.27, 6) gives (6, 0, 6). The upward pitch has no effect.
  EXPECT_NEAR((z->transform()->position() - Vector3{6, 0, 6}).magnitude(), 0.0f, 1e-3f);
  EXPECT_EQ(z->m_player.get(), pc->transform());
  EXPECT_TRUE(z->animationRoutine.IsRunning());  // its ambush attack runs
  // It turns about the vertical only, toward the head.
  EXPECT_NEAR(z->transform()->forward().y, 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(z->transform()->forward(), {-1, 0, 0}), 0.0f, 0.5f);
  Seconds(60.0f);
  EXPECT_EQ(Zombies().size(), 0u) << "one zombie per arrival: it leapt away and no other came";
}

TEST_F(AmbushTest, EveryShotRestartsThePeriod) {
  const float period = point->TimeUntilAmbush;
  for (int i = 0; i < 30; ++i) {
    // Half a period passes before each shot, so the countdown never reaches a draw, although the
    // 30 rounds together last 15 periods.
    Seconds(period * 0.5f);
    BallLauncher::BallShotThisFrame = true;
    Frames(1);
    BallLauncher::BallShotThisFrame = false;
    EXPECT_GT(point->ambushSecondsLeft, period - 0.05f);
  }
  EXPECT_TRUE(Zombies().empty());
}

// Looking straight up leaves no direction to spawn in; the tries go on every
// 0.2 s until the head turns.
TEST_F(AmbushTest, AHeadLookingStraightUpWaitsForADirection) {
  devices().SetHeadRotation(engine::Quaternion::Euler(-90, 0, 0));
  UntilZombie(60.0f);
  EXPECT_TRUE(Zombies().empty());
  // Tells a zombie that is due but has no direction from one that no draw has brought yet; both
  // leave the scene empty.
  EXPECT_GT(point->ambushBoxHalfExtents.magnitude(), 0.0f) << "spawn tries are running";
  devices().SetHeadRotation(engine::Quaternion::identity());
  // Covers at least one 0.2 s retry.
  Seconds(0.25f);
  ASSERT_EQ(Zombies().size(), 1u);
  // The spawn spot is 4 m along +z from the point: 6 + 4 = 10.
  EXPECT_GT(Zombies()[0]->transform()->position().z, 9.9f);
}

TEST_F(AmbushTest, ABlockedSpawnBoxWaitsForTheHeadToTurnToAFreeDirection) {
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  // The wall covers x 0.5 to 3.5 and z 8.5 to 11.5, so the spot straight ahead at (2, 0, 10) lies
  // inside it.
  wall->transform()->SetPosition({2, 0.5f, 10});
  wall->AddComponent<engine::BoxCollider>()->SetSize({3, 1, 3});
  UntilZombie(60.0f);
  EXPECT_TRUE(Zombies().empty());
  devices().SetHeadRotation(engine::Quaternion::Euler(0, 180, 0));
  Seconds(0.25f);
  ASSERT_EQ(Zombies().size(), 1u);
  // Turned round, the spot is at z = 6 - 4 = 2, clear of the wall.
  EXPECT_LT(Zombies()[0]->transform()->position().z, 2.1f);
}

TEST_F(AmbushTest, LeavingThePointEndsTheCountdownWithoutAZombie) {
  TeleportPoint* other = Point("Teleport_B", {2, 1.27f, 12});
  Frames(1);
  Select(other);
  Seconds(0.5f);
  Select(point);  // back: a new countdown with a new period
  Seconds(0.5f);
  Select(other);
  Seconds(0.5f);
  // The other point has a countdown of its own. With that stopped, a zombie in the next 60 s could
  // only come from the point that was left.
  other->StopRoutine(other->AmbushCountdownCo);
  Seconds(60.0f);
  EXPECT_TRUE(Zombies().empty());
  EXPECT_FALSE(point->AmbushCountdownCo.IsRunning());
}

TEST_F(TeleportPointTest, APointWithoutAZombieTemplateSaysSoOnceAndSpawnsNothing) {
  TeleportPoint* p = Point("Teleport_Empty", {0, 1.27f, 6}, false);
  Frames(1);
  Select(p);
  Seconds(120.0f);
  EXPECT_TRUE(Zombies().empty());
  // Ten or more periods fit into the 120 s, yet the missing template is reported once and not at
  // each draw.
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "AmbushZombieTemplate is not set"), 1);
}

}  // namespace
}  // namespace game::test
