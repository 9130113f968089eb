// The figures: counting at wake, the knock-down tests and their thresholds,
// the outcome of each kind of figure on each path, the pedestal timer, the
// knock-down voice, and whose ball touched a figure last.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/core/effects/CameraEffects.h"
#include "game/gameplay/enemies/AmbushPixieAI.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/tutorial/GalleryTutorial.h"
#include "game/gameplay/tutorial/TutorialObj_Observer.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

// Tests pose a figure through Tilt or Fling and then call OnLateUpdate by hand, so the knock-down
// is judged on exactly the pose and speed that were set, before a frame can change them. The
// outcome is then read from the counters in ds, the recorded sounds and the objects left in the
// scene.
class CharacterBehaviorTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    BuildRig();
    ds = MakeState([](DataStorage& d) {
      std::string err;
      d.AmbushPixie_Template = engine::TemplateRef::Get("AmbushPixie", err);
      d.AmbushPixieTut_Template = engine::TemplateRef::Get("AmbushPixieTut", err);
    });
    MakeObserver();
    Frames(1);
  }
  /// A figure floating without gravity, so that only the test moves it.
  CharacterBehavior* Figure(const std::string& name, bool tutorial = false, bool tavul = false) {
    // The figure is built inactive because it counts itself on waking: m_tutorialToken and AmTavul
    // must already be set when SetActive(true) runs, or a gallery figure would be counted like any
    // other.
    engine::GameObject* go = MakeInactive(name);
    go->transform()->SetPosition({0, 20, 40});
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    go->AddComponent<engine::BoxCollider>()->SetSize({0.24f, 0.6f, 0.24f});
    auto* c = go->AddComponent<CharacterBehavior>();
    c->m_tutorialToken = tutorial;
    c->AmTavul = tavul;
    go->SetActive(true);
    return c;
  }
  // Puts a figure on the tilt path only. A 60 degree roll leaves its up axis at cos 60 = 0.5
  // against the world's, below the 0.75 limit, and the spin is needed because a tilted figure at
  // rest is not knocked down. The linear velocity stays zero, so the speed limits play no part.
  void Tilt(CharacterBehavior* c) {
    c->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 60));
    c->m_rigidbody->SetAngularVelocity({0, 0, 0.5f});
  }
  // Puts a figure on the fast path only: 7 sideways is over the limit of 6, while the figure stays
  // upright and without spin.
  void Fling(CharacterBehavior* c) { c->m_rigidbody->SetVelocity({7, 0, 0}); }
  int Pixies(bool tutorial) const {
    int n = 0;
    // An ambush pixie's Spawn starts its flight; a gallery one's only marks it.
    for (auto* p : engine::FindObjectsOfType<AmbushPixieAI>())
      n += tutorial ? p->tutorialPixie : (p->spawned && !p->tutorialPixie);
    return n;
  }
  DataStorage* ds = nullptr;
};

// Matching ignores case and looks for zombie before good, so "Good zombie" adds to the bad count,
// giving 4 and 1. "Bystander" matches neither word and is left out of both.
TEST_F(CharacterBehaviorTest, FiguresCountThemselvesWhenTheyWake) {
  Figure("Zombie_01");
  Figure("zombie_female_02");
  Figure("ZOMBIE big");
  Figure("Good_male");
  Figure("Good zombie");       // a zombie first
  Figure("Zombie_tut", true);  // gallery figures are never counted
  Figure("Good_tut", true);
  Figure("Bystander");
  EXPECT_EQ(ds->BadGuysRemaining, 4);
  EXPECT_EQ(ds->GoodGuysRemaining, 1);
}

// Exactly at a threshold is not a knock-down.
TEST_F(CharacterBehaviorTest, TheKnockDownThresholds) {
  struct Case {
    const char* name;
    float tiltDeg;
    Vector3 spin, velocity;
    bool down;
  };
  // The angle whose cosine is 0.75, about 41.41 degrees. The case just short of it uses about
  // 41.36, where the cosine is roughly 0.7506 and the figure still stands; at 45 degrees it is
  // 0.707 and the figure is down.
  const float atDot = std::acos(0.75f) * 180.0f / 3.14159265f;
  const std::vector<Case> cases = {
      {"standing still", 0, {}, {}, false},
      {"lying still on its side", 90, {}, {}, false},
      {"tilted and spinning", 45, {0, 0, 0.1f}, {}, true},
      {"tilted just short of the limit", atDot - 0.05f, {0, 0, 0.1f}, {}, false},
      {"falling at 2", 0, {}, {0, -2, 0}, false},
      {"falling at 2.01", 0, {}, {0, -2.01f, 0}, true},
      {"sliding at 6", 0, {}, {6, 0, 0}, false},
      {"sliding at 6.01", 0, {}, {6.01f, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterBehavior* f = Figure("Zombie");
    f->transform()->SetRotation(engine::Quaternion::Euler(0, 0, c.tiltDeg));
    f->m_rigidbody->SetAngularVelocity(c.spin);
    f->m_rigidbody->SetVelocity(c.velocity);
    f->OnLateUpdate();
    EXPECT_EQ(f->m_knockedDown, c.down);
    engine::Destroy(f->gameObject());
    Frames(1);
  }
}

// The tilt path pays whoever touched the zombie last, while the fast path pays only when
// lastBallPlayerID is 0, the player. An id of -1 means no ball has touched the figure, and 1 is
// the AI.
TEST_F(CharacterBehaviorTest, AZombieEarnsACoinOnTheTiltPathAndOnTheFastPathOnlyForThePlayersBall) {
  struct Case {
    const char* name;
    bool tilt;
    int lastBall;
    int coins;
  };
  for (const Case& c : std::vector<Case>{{"tilt, untouched", true, -1, 1},
                                         {"fast, untouched", false, -1, 0},
                                         {"fast, player's ball", false, 0, 1},
                                         {"fast, AI ball", false, 1, 0},
                                         {"tilt, AI ball", true, 1, 1}}) {
    SCOPED_TRACE(c.name);
    ds->Coins = 0;
    CharacterBehavior* f = Figure("Zombie");
    // Read after the figure has woken, so it includes this figure and the knock-down must lower it
    // by exactly one, whatever earlier cases left behind.
    const int standing = ds->BadGuysRemaining;
    f->lastBallPlayerID = c.lastBall;
    c.tilt ? Tilt(f) : Fling(f);
    f->OnLateUpdate();
    EXPECT_TRUE(f->m_knockedDown);
    EXPECT_EQ(ds->Coins, c.coins);
    EXPECT_EQ(ds->BadGuysRemaining, standing - 1);
    engine::Destroy(f->gameObject());
    Frames(1);
  }
}

// Both paths cost the same: three coins (10 to 7) and one life (3 to 2). The balls stay at 25,
// unlike the giant zombie's contact damage, which takes balls along with the life.
TEST_F(CharacterBehaviorTest, AHumanCostsCoinsAndALifeWithTheFlashAndReleasesAPixie) {
  for (bool tilt : {true, false}) {
    SCOPED_TRACE(tilt ? "tilt" : "fast");
    ds->Coins = 10;
    ds->Lives = 3;
    CharacterBehavior* f = Figure("Good_female");
    const int standing = ds->GoodGuysRemaining;
    // The pixie released in the first round may still be in the scene during the second, so the
    // test compares against a count taken just before the knock-down.
    const int pixies = Pixies(false);
    tilt ? Tilt(f) : Fling(f);
    f->OnLateUpdate();
    EXPECT_EQ(ds->Coins, 7);
    EXPECT_EQ(ds->Lives, 2);
    EXPECT_EQ(ds->Balls, 25);
    EXPECT_EQ(ds->GoodGuysRemaining, standing - 1);
    EXPECT_EQ(Pixies(false), pixies + 1);
    EXPECT_TRUE(CameraEffects::Instance.get()->isPlaying(CamEffect::Damage));
    EXPECT_EQ(Sounds().back(), "human_female");
    engine::Destroy(f->gameObject());
    Frames(1);
  }
}

// Lives stay at 0 instead of going negative, but coins have no such floor and drop from 0 to -3.
// The loss does not cut the outcome short: the count falls and the pixie is still released.
TEST_F(CharacterBehaviorTest, AHumanDownWithNoLivesLeftStartsTheLossAndStillReleasesThePixie) {
  ds->Lives = 0;
  CharacterBehavior* f = Figure("Good_male");
  Fling(f);
  f->OnLateUpdate();
  EXPECT_EQ(Losses("LIVES"), 1);
  EXPECT_EQ(ds->Lives, 0);
  EXPECT_EQ(ds->Coins, -3);
  EXPECT_EQ(ds->GoodGuysRemaining, 0);
  EXPECT_EQ(Pixies(false), 1);
}

TEST_F(CharacterBehaviorTest, AGalleryHumanTippedOverReleasesOneRegisteredPixieFlungOffNone) {
  // The gallery exists before either figure falls, so the released pixie has a list to join. Only
  // the tipped figure adds to it, and neither knock-down touches coins or lives.
  auto* gallery = engine::GameObject::Create("Gallery")->AddComponent<GalleryTutorial>();
  CharacterBehavior* tipped = Figure("Good_tut", true);
  CharacterBehavior* flung = Figure("Good_tut2", true);
  Tilt(tipped);
  Fling(flung);
  tipped->OnLateUpdate();
  flung->OnLateUpdate();
  EXPECT_EQ(Pixies(true), 1);
  // Stops the test here if the list is empty, since the next line reads its first element.
  ASSERT_EQ(gallery->ObjectsRemaining.size(), 1u);
  engine::GameObject* pixie = gallery->ObjectsRemaining[0]->gameObject();
  EXPECT_NEAR(pixie->transform()->eulerAngles().y, 180.0f, 1e-3f);
  EXPECT_EQ(ds->Coins, 0);
  EXPECT_EQ(ds->Lives, 3);
}

// The reverse of the zombie's coin rule: here the tilt path needs the player's ball (id 0), while
// the fast path shows the display even after an AI ball.
TEST_F(CharacterBehaviorTest, TheWinFigureShowsTheWinDisplayByPathAndBall) {
  struct Case {
    const char* name;
    bool tilt;
    int lastBall;
    bool shown;
  };
  for (const Case& c : std::vector<Case>{{"tipped by the player", true, 0, true},
                                         {"tipped by the AI", true, 1, false},
                                         {"flung by the AI", false, 1, true},
                                         {"tipped untouched", true, -1, false}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* win = engine::GameObject::Create("YouWin");
    win->SetActive(false);
    CharacterBehavior* f = Figure("Tavul_Good", false, true);
    f->YouWin = win;
    f->lastBallPlayerID = c.lastBall;
    // The name contains "Good", and an ordinary human would lose three coins and a life here.
    // Unchanged values show that AmTavul takes the figure out of that outcome.
    const int coins = ds->Coins, lives = ds->Lives;
    c.tilt ? Tilt(f) : Fling(f);
    f->OnLateUpdate();
    EXPECT_EQ(win->activeSelf(), c.shown);
    EXPECT_EQ(ds->Coins, coins) << "the win figure's outcome ends the step";
    EXPECT_EQ(ds->Lives, lives);
    engine::Destroy(f->gameObject());
    engine::Destroy(win);
    Frames(1);
  }
}

// Calls the voice choice directly, with no knock-down. "female" contains "male", so it has to be
// recognised first, and "Zombie_1", which names neither, gets the male voice.
TEST_F(CharacterBehaviorTest, TheKnockDownVoiceFollowsTheName) {
  struct Case {
    const char* name;
    const char* clip;
  };
  for (const Case& c : std::vector<Case>{{"Zombie_Female_1", "zombie_female"},
                                         {"Zombie_1", "zombie_male"},
                                         {"Good_FEMALE", "human_female"},
                                         {"Good_male", "human_male"}}) {
    SCOPED_TRACE(c.name);
    CharacterBehavior* f = Figure(c.name);
    f->PlayRelevantSFX();
    EXPECT_EQ(Sounds().back(), c.clip);
    engine::Destroy(f->gameObject());
    Frames(1);
  }
}

TEST_F(CharacterBehaviorTest, AFigureStaysDownAndIsCountedOnce) {
  CharacterBehavior* f = Figure("Zombie");
  Fling(f);
  f->OnLateUpdate();
  // The velocity is still over the limit on this second call, so only the remembered knock-down
  // keeps the count from falling to -1.
  f->OnLateUpdate();
  EXPECT_EQ(ds->Coins, 0);  // fast path, untouched: no coin
  EXPECT_EQ(ds->BadGuysRemaining, 0);
}

TEST_F(CharacterBehaviorTest, ABallHitRemembersItsOwnerAndAHardHitArmsThePedestal) {
  CharacterBehavior* f = Figure("Zombie");
  engine::GameObject* pedestal = engine::GameObject::Create("Pedestal", f->transform());
  auto* box = pedestal->AddComponent<engine::BoxCollider>();
  box->SetEnabled(false);
  f->m_Pedestal = box;
  std::string err;
  // The ball is placed far below the figure, which floats at height 20, so the contact comes only
  // from the Collision filled in by hand below.
  engine::GameObject* ballGo =
      engine::Instantiate(engine::TemplateRef::Get("Ball", err), Vector3{0, -30, 0}, engine::Quaternion::identity());
  Ball* ball = ballGo->GetComponent<Ball>();
  ball->playerID = 1;
  engine::Collision c;
  c.gameObject = ballGo;
  c.relativeVelocity = {30.5f, 0, 0};
  f->OnCollisionEnter(c);
  EXPECT_EQ(f->lastBallPlayerID, 1);
  EXPECT_TRUE(f->m_HitEvent);
  // The collision only raises m_HitEvent. The next frame clears it and starts the pedestal timer,
  // and the pedestal's collider stays off until that timer runs out, within the following 0.3
  // seconds.
  Frames(1);
  EXPECT_FALSE(f->m_HitEvent);
  EXPECT_GT(f->m_pedestalRemovalTimer, 0.0f);
  EXPECT_FALSE(box->enabled());
  Seconds(0.3f);
  EXPECT_TRUE(box->enabled());
  EXPECT_FLOAT_EQ(f->m_pedestalRemovalTimer, 0.0f);
}

TEST_F(CharacterBehaviorTest, AGalleryFigureFadesTheBallThatHitsIt) {
  CharacterBehavior* f = Figure("Zombie_tut", true);
  std::string err;
  engine::GameObject* ballGo =
      engine::Instantiate(engine::TemplateRef::Get("Ball", err), Vector3{0, -30, 0}, engine::Quaternion::identity());
  engine::Collision c;
  c.gameObject = ballGo;
  c.relativeVelocity = {5, 0, 0};
  f->OnCollisionEnter(c);
  EXPECT_TRUE(ballGo->GetComponent<Ball>()->m_fadeFlag);
  // The ball's playerID is left as instantiated, so 0 here, rather than the untouched -1, shows
  // that a gallery figure also records who hit it.
  EXPECT_EQ(f->lastBallPlayerID, 0);
}

}  // namespace
}  // namespace game::test
