// The level endings: each of the five plays fade, end view, held fade and the
// reset in place in its order and timing; the skip; one ending at a time; the
// slayer trigger and its recount wait; the lose-view placement; the view's
// yaw across helipad wins and full resets; the hand object per back end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/core/effects/CameraEffects.h"
#include "game/core/input/DaydreamControls.h"
#include "game/core/input/OculusControls.h"
#include "game/core/input/QuestControls.h"
#include "game/core/input/RiftControls.h"
#include "game/core/input/ViveControls.h"
#include "game/core/input/WaveControls.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/hud/timer.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "game/gameplay/towers/UndoSystem.h"
#include "game/gameplay/tutorial/TutorialCardMenu.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using engine::Quaternion;
using engine::Vector3;
using Lose = TeleportWinObserver::LoseCondition;

// Frame rate behind the expected frame counts. A wait takes its seconds times 72, ending on the
// first whole frame at or past that time: 0.4 s is 28.8, so 29 frames. The limits written as n *
// 72 below are the same rate as whole numbers.
constexpr float kFps = 72.0f;

// Builds a scene template in memory from JSON text, so the observer gets its end scenes without
// reading a file. The name is kept beside the parsed document; the object the tests look for takes
// its name from the JSON.
engine::TemplateRef Template(const std::string& name, const std::string& json) {
  engine::TemplateRef t;
  t.name = name;
  t.doc = std::make_shared<const engine::Json>(engine::Json::parse(json));
  return t;
}

// A lose scene with its three reason objects, all off.
const char* kLoseScene = R"({"objects": [{"id": 1, "name": "LoseScene",
  "components": [{"type": "LossConditions", "fields": {"OutOfBallsOBJ": {"object": 2},
                  "OutOfLivesOBJ": {"object": 3}, "OutOfTimeOBJ": {"object": 4}}}],
  "children": [{"id": 2, "name": "OutOfBalls", "active": false}, {"id": 3, "name": "OutOfLives", "active": false},
               {"id": 4, "name": "OutOfTime", "active": false}]}]})";

// World yaw in degrees. Compare two of these through YawGap, since equal directions can differ by
// a full turn.
float Yaw(const engine::Transform* t) { return t->rotation().eulerAngles().y; }

// Degrees between two yaws, folded into [0, 180].
float YawGap(float a, float b) {
  // 350 and 10 differ by 340, which folds to 20. The fmod also takes sums past a full turn, so 390
  // against 30 gives 0.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

// Builds a small level around one observer: a start point, a second point, a clock, music, towers,
// and one object for each list the endings turn off. The tests request an ending on the observer,
// step frames until a visible sign of the next phase appears, and check the frame count and the
// state at that moment. Most of them first move the player off the start point, because standing
// on it again is how they recognise the reset.
class TeleportWinObserverTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    BuildRig();
    ds = MakeState();
    music = engine::GameObject::Create("AudioSource");
    clock = engine::GameObject::Create("LevelClock")->AddComponent<timer>();
    // The towers object and the observer's object below are built inactive and switched on once
    // complete, so what runs on activation finds every component and field in place.
    engine::GameObject* towers = MakeInactive("Towers");
    towers->AddComponent<UndoSystem>();
    towers->AddComponent<NestedTowerHandler>();
    towers->SetActive(true);
    start = Point("TeleportStart", {0, 1.27f, 0});
    other = Point("Teleport_A", {6, 1.27f, 8});
    winOnly = engine::GameObject::Create("WinOnly");
    loseOnly = engine::GameObject::Create("LoseOnly");

    engine::GameObject* end = MakeInactive("TeleportEnd");
    end->transform()->SetPosition({0, 5.17f, 34});
    observer = end->AddComponent<TeleportWinObserver>();
    observer->WinAnimation = Template("HelicopterScene", R"({"objects": [{"id": 1, "name": "HelicopterScene"}]})");
    // The numbers in the reason fields of this template are the ids of its child objects, so a
    // renumbered child needs its reference changed too.
    observer->LoseAnimation = Template("LoseScene", kLoseScene);
    observer->SlayerAnimation = Template("SlayerScene", R"({"objects": [{"id": 1, "name": "SlayerScene"}]})");
    observer->WinAnimationLocation = Mark("WinAnimationLocation", {0, 3.9f, 40}, 0);
    // Yaw 90 while the start point keeps yaw 0: the win view differs from the start view, so a
    // turn left over after the reset can be measured.
    observer->WinCameraTransform = Mark("WinCameraTransform", {0, 5.2f, 30}, 90);
    observer->LoseAnimationLocation = Mark("LoseAnimationLocation", {100, 0, 100}, 0);
    // Stands 4 m from the lose scene's mark along z, at 104 against 100. The lose view tests
    // expect the same 4 m between the player and the scene.
    observer->LoseCameraTransform = Mark("LoseCameraTransform", {100, 1.2f, 104}, 0);
    observer->Win_ObjectsToDisable = {winOnly};
    observer->Lose_ObjectsToDisable = {loseOnly};
    end->SetActive(true);
    Frames(2);  // the points start; the start point places the rig
  }

  TeleportPoint* Point(const std::string& name, Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<TeleportPoint>();
  }
  engine::Transform* Mark(const std::string& name, Vector3 at, float yaw) {
    engine::Transform* t = engine::GameObject::Create(name)->transform();
    t->SetPositionAndRotation(at, Quaternion::AngleAxis(yaw, Vector3::up()));
    return t;
  }
  /// Frames stepped until done() holds (at most limit); -1 when it never did.
  int FramesUntil(const std::function<bool()>& done, int limit) {
    // Steps before it tests, so the smallest result is 1 even when the condition already held. A
    // result of -1 fails the callers' checks for more than 0.
    for (int n = 1; n <= limit; ++n) {
      Frames(1);
      if (done()) return n;
    }
    return -1;
  }
  bool Fading() const { return CameraEffects::Instance.get()->isPlaying(CamEffect::BlackFade); }
  bool OnStart() const {
    // The tolerance is a tenth of a millimetre, so this turns true with the placement itself and
    // not while the rig is merely near the point.
    return Vector3::Distance(pc->transform()->position(), start->transform()->position()) < 1e-4f;
  }
  // The handle turns false once the end scene is removed, so this marks both the start of the end
  // view and the end of the ending.
  bool SceneShown() const { return static_cast<bool>(observer->WinLoseAnimation); }
  void Tap(engine::xr::Control c) {
    // The press lasts exactly one stepped frame. The release is seen in the next frame the caller
    // steps, so a frame count taken after Tap starts one frame after the press.
    devices().SetPressed(engine::xr::Hand::Right, c, true);
    Frames(1);
    devices().SetPressed(engine::xr::Hand::Right, c, false);
  }
  engine::Transform* Eye() const { return pc->E(); }

  DataStorage* ds = nullptr;
  engine::GameObject* music = nullptr;
  timer* clock = nullptr;
  TeleportPoint* start = nullptr;
  TeleportPoint* other = nullptr;
  engine::GameObject* winOnly = nullptr;
  engine::GameObject* loseOnly = nullptr;
  TeleportWinObserver* observer = nullptr;
};

// The five endings, one test each, so a failure names its ending.
struct EndingCase {
  // Becomes the last part of the test's name, so it must be unique and use only letters, digits
  // and underscores.
  const char* name;
  std::function<void(TeleportWinObserver&)> begin;
  // True only for the win that moves the rig to the win camera and turns off the win list. The
  // slayer win leaves the player in place and turns off the lose list, as a loss does.
  bool helipad;
  bool flash;
  // Seconds the end view runs when nobody skips it, counted up to the closing fade.
  float viewSeconds;
  const char* sceneName;
  const char* reason;   // the reason object shown in the lose scene, or null
  bool fadesInTheCall;  // the fade (and its 0.4 s) starts inside the request
};
// A new ending needs a row here with its own timing. The slayer row is the only one whose fade
// starts inside the request, which makes its later count one frame shorter.
const EndingCase kEndings[] = {
    {"helipad", [](TeleportWinObserver& o) { o.HandleWin(); }, true, false, 12.0f, "HelicopterScene", nullptr, false},
    {"timeout", [](TeleportWinObserver& o) { o.HandleLose(Lose::TIMEOUT); }, false, true, 10.0f, "LoseScene",
     "OutOfTime", false},
    {"balls", [](TeleportWinObserver& o) { o.HandleLose(Lose::BALLS); }, false, true, 10.0f, "LoseScene", "OutOfBalls",
     false},
    {"lives", [](TeleportWinObserver& o) { o.HandleLose(Lose::LIVES); }, false, true, 10.0f, "LoseScene", "OutOfLives",
     false},
    {"slayer", [](TeleportWinObserver& o) { o.HandleSlayerWin(); }, false, false, 10.0f, "SlayerScene", nullptr, true},
};

class EveryEnding : public TeleportWinObserverTest, public ::testing::WithParamInterface<EndingCase> {};

// Follows one ending from request to release in four stretches: request to fade, fade to end
// scene, end scene to placement, placement to restored towers. Each stretch is counted from where
// the one before stopped, so a shift in an early phase shows up there and not in the later counts.
TEST_P(EveryEnding, FadesShowsItsViewHoldsTheFadeAndResetsInPlace) {
  const EndingCase& c = GetParam();
  int destroyEvents = 0, timerResets = 0;
  // Subscribed before the player moves, so the counters can pick up events from the setup too;
  // they are set back to zero right before the request.
  TeleportWinObserver::OnEndingDestroyManagement->Subscribe([&] {
    ++destroyEvents;
    EXPECT_FALSE(SceneShown()) << "raised before the end scene is created";
  });
  TeleportWinObserver::OnTimerReset->Subscribe([&] { ++timerResets; });

  // Moves the player off the start point. Otherwise OnStart() would already be true, and the wait
  // for the placement would end in its first frame.
  other->TeleportToThis(PlayerController::RotationType::NoRot, false);
  Seconds(3.0f);  // the move onto the point and its fade are over
  const Vector3 standing = pc->transform()->position();
  // These values all differ from what a reset leaves (3 lives, 25 balls, 500 coins, 9:59), so each
  // check below proves that the value was really written.
  ds->Lives = 1;
  ds->Balls = 0;
  ds->Coins = 7;
  clock->minutes = 4;
  destroyEvents = timerResets = 0;

  c.begin(*observer);
  EXPECT_TRUE(TeleportWinObserver::PlayingEndAnimation);
  // The limit of 8 s leaves room for the damage flash, whose exact length is not tested: a loss
  // only has to take more than 10 frames.
  const int toFade = FramesUntil([&] { return Fading(); }, 8 * 72);
  ASSERT_GT(toFade, 0);
  // The helipad waits one frame, the slayer fades at once (seen a frame on),
  // a loss plays the damage flash out first.
  if (c.flash) {
    EXPECT_GT(toFade, 10);
  } else {
    EXPECT_EQ(toFade, 1);
  }
  const int toScene = FramesUntil([&] { return SceneShown(); }, 72);
  // 0.4 s is 29 frames. The slayer's fade began in the call, so the frame that noticed it has
  // already used one of them and 28 remain.
  EXPECT_EQ(toScene, c.fadesInTheCall ? 28 : 29) << "0.4 s after the fade began";
  EXPECT_EQ(destroyEvents, 1);

  engine::GameObject* scene = observer->WinLoseAnimation.get();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->name(), c.sceneName);
  EXPECT_TRUE(clock->IsPaused);
  // The observer has found the level's one clock, the same one that must now be paused.
  EXPECT_EQ(observer->timerClocks.size(), 1u);
  EXPECT_FALSE(music->activeSelf());
  ASSERT_TRUE(observer->PlayerHand);
  EXPECT_FALSE(observer->PlayerHand->activeSelf());
  // Exactly one of the two lists is off during the end view, and after the ending both objects
  // must be on again.
  EXPECT_EQ(winOnly->activeSelf(), !c.helipad);
  EXPECT_EQ(loseOnly->activeSelf(), c.helipad);
  EXPECT_FALSE(TutorialCardMenu::CanShowTutorialCard);
  if (c.helipad) {
    EXPECT_LT(Vector3::Distance(scene->transform()->position(), {0, 3.9f, 40}), 1e-4f);
    EXPECT_LT(Vector3::Distance(pc->transform()->position(), {0, 5.2f, 30}), 1e-4f);
  } else {
    EXPECT_LT(Vector3::Distance(pc->transform()->position(), standing), 1e-4f) << "the player stays in place";
  }
  for (const char* r : {"OutOfBalls", "OutOfLives", "OutOfTime"}) {
    engine::Transform* shown = scene->transform()->Find(r);
    // The helicopter and slayer scenes have no reason objects, so the search by name must find
    // nothing. In a lose scene all three exist and only the matching one is on.
    if (!c.reason) {
      EXPECT_EQ(shown, nullptr);
      continue;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject()->activeSelf(), std::string(r) == c.reason) << r;
  }

  // The end view, the fade rising 0.1 s and held black 0.6 s, then the placement.
  const int toPlace = FramesUntil([&] { return OnStart(); }, 20 * 72);
  // For the helipad 12.7 s is 914.4 frames, for the others 10.7 s is 770.4. The margin of 2 takes
  // in the rounding of the separate waits.
  EXPECT_NEAR(toPlace, (c.viewSeconds + 0.7f) * kFps, 2.0f);
  EXPECT_EQ(TeleportPoint::LastTeleport.get().get(), start);
  EXPECT_FALSE(clock->IsPaused);
  EXPECT_EQ(clock->minutes, 9);
  EXPECT_EQ(clock->seconds, 59.0f);
  EXPECT_EQ(timerResets, 1);
  EXPECT_FALSE(TeleportPoint::PostReset_CanRotate);
  // Lives and balls come back at once, but the coins wait for the tower handler, so 7 here pins
  // the order of the two resets.
  EXPECT_EQ(ds->Coins, 7) << "the towers are restored 0.4 s later";
  // The black fade is held, not finished, so the player does not see the jump to the start point.
  // It is released together with the restored towers.
  EXPECT_EQ(CameraEffects::Instance.get()->GetEffect(CamEffect::BlackFade)->currentStatus(), EffectStatus::Pause);

  // The recount shows no slayer count, so the end scene goes in the next
  // frame; the tower handler's reset and the fade's release follow 0.4 s
  // after the placement.
  Frames(1);
  EXPECT_FALSE(observer->WinLoseAnimation);
  EXPECT_FALSE(TeleportWinObserver::PlayingEndAnimation);
  EXPECT_TRUE(TutorialCardMenu::CanShowTutorialCard);
  EXPECT_TRUE(music->activeSelf());
  EXPECT_TRUE(observer->PlayerHand->activeSelf());
  EXPECT_TRUE(winOnly->activeSelf());
  EXPECT_TRUE(loseOnly->activeSelf());
  EXPECT_EQ(ds->Lives, 3);
  EXPECT_EQ(ds->Balls, 25);
  EXPECT_EQ(ds->Coins, 7);
  const int toRestore = FramesUntil([&] { return ds->Coins == 500; }, 72);
  // The single frame stepped above plus these 28 make 29, which is 0.4 s after the placement.
  EXPECT_EQ(toRestore, 28);
  EXPECT_EQ(CameraEffects::Instance.get()->GetEffect(CamEffect::BlackFade)->currentStatus(), EffectStatus::Start);
  EXPECT_EQ(destroyEvents, 1);
  Seconds(1.5f);
  EXPECT_TRUE(TeleportPoint::PostReset_CanRotate) << "turning comes back 1.5 s after the reset";
}

// Runs the test once per row and names each run after its ending, so one ending can be picked out
// with a test filter.
INSTANTIATE_TEST_SUITE_P(Endings, EveryEnding, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<EndingCase>& i) { return std::string(i.param.name); });

// A press is made 3 s into a lose view. With a back end the fade must begin one frame later;
// without one the same trigger press is ignored and the remaining 7 s, 504 frames, must pass.
TEST_F(TeleportWinObserverTest, ActionOrBackEndsTheEndViewInTheNextFrameOnlyWithALiveBackEnd) {
  struct Case {
    const char* name;
    engine::xr::Control control;
    bool backEnd;
  };
  const Case cases[] = {{"action", engine::xr::Control::Trigger, true},
                        {"back", engine::xr::Control::Back, true},
                        {"no back end", engine::xr::Control::Trigger, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Kept so it can be put back at the end of each round; the case without a back end empties the
    // shared instance that everything else reads.
    engine::Handle<Controls> live = Controls::Instance;
    if (!c.backEnd) Controls::Instance = engine::Handle<Controls>();
    // Each round ends on the start point, so the player has to leave it again before OnStart() can
    // mark the next placement.
    other->TeleportToThis(PlayerController::RotationType::NoRot, false);
    observer->HandleLose(Lose::BALLS);
    ASSERT_GT(FramesUntil([&] { return SceneShown(); }, 8 * 72), 0);
    // Long enough for the fade into the view to be over. While it still played, Fading() would be
    // true at once and the count after the press would mean nothing.
    Seconds(3.0f);
    Tap(c.control);
    const int toFade = FramesUntil([&] { return Fading(); }, 10 * 72);
    if (c.backEnd)
      EXPECT_EQ(toFade, 1) << "the view ends in the frame after the press";
    else
      EXPECT_NEAR(toFade, 7.0f * kFps, 2.0f) << "no back end: the view runs its full 10 s";
    // Each wait rounds up on its own: 0.1 s is 7.2, so 8 frames, and 0.6 s is 43.2, so 44 frames,
    // 52 together.
    EXPECT_EQ(FramesUntil([&] { return OnStart(); }, 72), 52) << "0.1 s of fade, then 0.6 s held";
    Controls::Instance = live;
    // The next round's request would be refused while this ending still plays.
    ASSERT_GT(FramesUntil([&] { return !TeleportWinObserver::PlayingEndAnimation; }, 2 * 72), 0);
  }
}

// The first request wins and the later ones leave no trace in the scene: only the balls reason is
// shown, although lives, the helipad win and the slayer win were asked for in the same frame.
TEST_F(TeleportWinObserverTest, OneEndingAtATime) {
  // Two requests in one frame start one ending; a swipe during the view starts no second loss.
  observer->HandleLose(Lose::BALLS);
  observer->HandleLose(Lose::LIVES);
  observer->HandleWin();
  observer->HandleSlayerWin();
  ASSERT_GT(FramesUntil([&] { return SceneShown(); }, 8 * 72), 0);
  // Kept as a plain pointer to compare later: the observer must still hold this very object after
  // the second loss was asked for.
  engine::GameObject* scene = observer->WinLoseAnimation.get();
  EXPECT_TRUE(scene->transform()->Find("OutOfBalls")->gameObject()->activeSelf());
  EXPECT_FALSE(scene->transform()->Find("OutOfLives")->gameObject()->activeSelf());
  Seconds(2.0f);
  ds->DamagePlayer(5, 3, true, false, false);  // more than the lives left: asks for LIVES
  Seconds(2.0f);
  EXPECT_EQ(observer->WinLoseAnimation.get(), scene);
  // A refused request still writes its log line. One comes from the direct call above and one from
  // the damage, which proves that the damage did ask for a loss.
  EXPECT_EQ(log->Count(engine::LogLevel::Info, "HandleLose LIVES"), 2);
  ASSERT_GT(FramesUntil([&] { return !TeleportWinObserver::PlayingEndAnimation; }, 12 * 72), 0);
  // Searches the whole world and not just the observer's handle, which would miss a second scene
  // that the observer had lost hold of.
  int scenes = 0;
  for (auto* go : engine::World::Current().allObjects())
    if (go->name() == "LoseScene" && !go->isDestroyed()) ++scenes;
  EXPECT_EQ(scenes, 0);
  // One more second shows that no refused request was stored and started after the first ending
  // was over.
  Seconds(1.0f);
  EXPECT_FALSE(observer->WinLoseAnimation);
  EXPECT_FALSE(TeleportWinObserver::PlayingEndAnimation);
}

// Knocks figures down by setting their flag and lets the periodic recount find them. The same
// recount both starts the ending at 97 and allows it to finish, so figures that stay down hold the
// ending open after the player is already back on the start point.
TEST_F(TeleportWinObserverTest, TheSlayerWinStartsAtNinetySevenDownAndWaitsForTheRecount) {
  std::vector<CharacterBehavior*> zombies;
  for (int i = 0; i < 97; ++i) {
    auto* z = engine::GameObject::Create("Zombie_" + std::to_string(i))->AddComponent<CharacterBehavior>();
    // The recount looks at this list, so a figure that was only created in the world would not be
    // counted.
    ds->zombiesInScene.emplace_back(z);
    zombies.push_back(z);
  }
  for (int i = 0; i < 96; ++i) zombies[i]->m_knockedDown = true;
  Seconds(1.0f);
  // Despite its name the field counts the figures that are down, not those left.
  EXPECT_EQ(ds->badGuysCountedRemaining, 96);
  EXPECT_FALSE(TeleportWinObserver::PlayingEndAnimation) << "96 down is not enough";

  other->TeleportToThis(PlayerController::RotationType::NoRot, false);
  zombies[96]->m_knockedDown = true;
  // Only 8 frames are allowed, so the recount has to run at least that often.
  const int toStart = FramesUntil([] { return static_cast<bool>(TeleportWinObserver::PlayingEndAnimation); }, 8);
  ASSERT_GT(toStart, 0);
  EXPECT_EQ(log->Count(engine::LogLevel::Info, "Bad Guys Counted Remaining is 97"), 1);
  // 0.4 s of fade, 10 s of view and 0.7 s to the placement are 11.1 s, within the limit of 12 s.
  ASSERT_GT(FramesUntil([&] { return OnStart(); }, 12 * 72), 0);
  // Nothing has stood the figures up: the ending waits with its scene on show.
  Seconds(3.0f);
  EXPECT_TRUE(TeleportWinObserver::PlayingEndAnimation);
  EXPECT_TRUE(observer->WinLoseAnimation);
  for (CharacterBehavior* z : zombies) z->m_knockedDown = false;
  EXPECT_GT(FramesUntil([] { return !TeleportWinObserver::PlayingEndAnimation; }, 8), 0);
  Seconds(3.0f);
  EXPECT_FALSE(TeleportWinObserver::PlayingEndAnimation);
  // Matches the message with any number, so a second start at another count would be caught as
  // well.
  EXPECT_EQ(log->Count(engine::LogLevel::Info, "Bad Guys Counted Remaining is"), 1) << "started once";
}

// The level distance from origin to viewer is turned by rig yaw plus head yaw and added to the
// point; the height is fixed and the scene faces back. With 45 and 45 degrees, a viewer 3 m ahead
// in z becomes 3 m in x, so point (1, 1) gives (4, 1) and the yaw is 90 + 180 = 270. The viewer's
// height and the point's height play no part.
TEST(LoseViewPlacementTest, TheSceneStandsAtTheFixedHeightOffsetTurnedToTheViewAndFacesThePlayer) {
  struct Case {
    const char* name;
    float parentYaw, headYaw;
    Vector3 viewer, origin, point;
    Vector3 position;
    float yaw;
  };
  const Case cases[] = {
      {"straight ahead", 0, 0, {0, 1.2f, 3}, {0, 0, 0}, {2, 1.27f, 5}, {2, -0.141f, 8}, 180},
      {"raised point keeps the fixed height", 0, 0, {0, 1.2f, 3}, {0, 0, 0}, {0, 5.17f, 34}, {0, -0.141f, 37}, 180},
      {"head turned right", 0, 90, {0, 1.2f, 3}, {0, 0, 0}, {0, 1.27f, 0}, {3, -0.141f, 0}, 270},
      {"rig and head add up", 45, 45, {10, 5, 13}, {10, 0, 10}, {1, 1.27f, 1}, {4, -0.141f, 1}, 270},
      {"turned around", 180, 0, {0, 0, 2}, {0, 0, 0}, {0, 1.27f, 0}, {0, -0.141f, -2}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto at = TeleportWinObserver::LoseViewPlacement(Quaternion::AngleAxis(c.parentYaw, Vector3::up()),
                                                           Quaternion::AngleAxis(c.headYaw, Vector3::up()), c.viewer,
                                                           c.origin, c.point);
    EXPECT_LT(Vector3::Distance(at.position, c.position), 1e-4f);
    EXPECT_LT(YawGap(at.rotation.eulerAngles().y, c.yaw), 0.01f);
    // Compares the whole rotation, so a tilt that leaves the yaw right is caught too.
    EXPECT_LT(Quaternion::Angle(at.rotation, Quaternion::AngleAxis(c.yaw, Vector3::up())), 0.01f);
  }
}

TEST_F(TeleportWinObserverTest, TheLoseViewStandsAtTheLastPointOrWhereTheRigStandsBeforeAnyTeleport) {
  struct Case {
    const char* name;
    Vector3 point;  // where the player stands; LastTeleport only when placed
    bool placed;
  };
  const Case cases[] = {{"raised point", {3, 5.17f, 20}, true}, {"no teleport yet", {-4, 1.27f, 2}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TeleportPoint* p = Point(std::string("Stand_") + c.name, c.point);
    Frames(1);
    if (c.placed) {
      p->TeleportToThis(PlayerController::RotationType::NoRot, false);
    } else {
      // Without a last point the observer has to fall back on the rig's own position, so the rig
      // is moved directly and not through the point.
      TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>();
      pc->TeleportTo(c.point, Quaternion::identity(), PlayerController::RotationType::NoRot);
    }
    observer->HandleLose(Lose::TIMEOUT);
    ASSERT_GT(FramesUntil([&] { return SceneShown(); }, 8 * 72), 0);
    // Marks 4 m ahead of each other; the view looks along +z.
    const Vector3 expected{c.point.x, TeleportWinObserver::kLoseViewHeight, c.point.z + 4.0f};
    EXPECT_LT(Vector3::Distance(observer->WinLoseAnimation->transform()->position(), expected), 1e-3f);
    EXPECT_LT(YawGap(Yaw(observer->WinLoseAnimation->transform()), 180.0f), 0.01f);
    ASSERT_GT(FramesUntil([&] { return !TeleportWinObserver::PlayingEndAnimation; }, 12 * 72), 0);
  }
}

TEST_F(TeleportWinObserverTest, TheHelipadViewsTurnDoesNotStayAfterTheResetNorAddUpOverWinsAndFullResets) {
  // The opening's placement, then win, reset, full reset, win, reset: the win
  // view always looks along the win mark (90 degrees), every reset along the
  // start point's forward.
  start->TeleportToThis(PlayerController::RotationType::RotDefault, false);
  Frames(1);
  // Measured and not assumed to be 0, so the later checks are about the change of view alone.
  const float startYaw = Yaw(Eye());
  auto win = [&] {
    observer->HandleWin();
    EXPECT_GT(FramesUntil([&] { return SceneShown(); }, 72), 0);
    Frames(1);
    // If the turn stayed after a reset, the second win would look 180 degrees away from the start
    // instead of 90.
    EXPECT_LT(YawGap(Yaw(Eye()), startYaw + 90.0f), 0.05f) << "the win view";
    Seconds(1.0f);
    Tap(engine::xr::Control::Trigger);
    EXPECT_GT(FramesUntil([&] { return !TeleportWinObserver::PlayingEndAnimation; }, 3 * 72), 0);
    EXPECT_LT(YawGap(Yaw(Eye()), startYaw), 0.05f) << "after the ending's reset";
  };
  win();
  start->TeleportToThis(PlayerController::RotationType::Recalibrate, true);  // the full reset's placement
  Frames(2);
  EXPECT_LT(YawGap(Yaw(Eye()), startYaw), 0.05f) << "after the full reset";
  win();
  // Follows the last win without a full reset between them, so the ending's own reset has to
  // remove the turn by itself.
  win();
}

// The name depends on the class of the object alone, so bare controls on the stack are enough.
// Without a live back end the Daydream name is used.
TEST(HandObjectNameTest, TheHandFollowsTheLiveBackEndsClass) {
  WaveControls wave;
  DaydreamControls daydream;
  OculusControls go;
  QuestControls quest;
  RiftControls rift;
  ViveControls vive;
  const std::pair<const Controls*, const char*> cases[] = {
      {&wave, "FocusController"},        {&daydream, "GvrControllerPointer"}, {&go, "GoTrackedRemote"},
      {&quest, "QuestTrackedRemote"},    {&rift, "RiftTrackedRemote"},        {&vive, "ViveControllerMain"},
      {nullptr, "GvrControllerPointer"},
  };
  for (const auto& [live, name] : cases) EXPECT_STREQ(TeleportWinObserver::HandObjectName(live), name);
}

}  // namespace
}  // namespace game::test
