// The key: a ball hit collects the colours named in its object name, shows
// UnlockKey and raises OnKeyHit; the spin-up for 1.3 s and the vanish 0.5 s
// later; a second ball doubles the spin-up; other contacts do nothing; the
// hit finds a game state that its own frames have not cached yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/game/gameplay/keys/KeysFixture.h"

namespace game::test {
namespace {

class KeyTest : public KeysFixture {
 protected:
  /// A shown key of the given name (released and past its 5.25 s).
  Spawner ShownKey(const std::string& keyName) {
    Spawner s = MakeSpawner("KeySpawner_Brass", keyName);
    Seconds(5.3f);
    EXPECT_TRUE(s.keyObject->activeSelf());
    return s;
  }
};

TEST_F(KeyTest, ABallCollectsEveryColourWordOfTheNameAndShowsUnlockKey) {
  struct Case {
    const char* name;
    bool copper, jade, crystal;
  };
  const Case cases[] = {
      {"Key_Brass", true, false, false},   {"Key_Emerald", false, true, false},
      {"Key_Diamond", false, false, true}, {"Key_Diamond_Brass", true, false, true},  // every word, not just the first
      {"Key_Plain", false, false, false},  // spins and vanishes, collects nothing
  };
  DataStorage* ds = State();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ds->HasCopper = ds->HasJade = ds->HasCrystal = false;
    Spawner s = ShownKey(c.name);
    const float before = s.rotator()->Speed;
    engine::GameObject* ball = ThrowBallAt(s.keyObject);
    const int frames = FramesUntil([&] { return s.rotator()->Speed > before; }, 36);
    ASSERT_LT(frames, 36) << "the ball did not reach the key";
    EXPECT_EQ(ds->HasCopper, c.copper);
    EXPECT_EQ(ds->HasJade, c.jade);
    EXPECT_EQ(ds->HasCrystal, c.crystal);
    EXPECT_EQ(s.unlockKey->activeSelf(), c.copper || c.jade || c.crystal);
    Seconds(2.0f);
    EXPECT_FALSE(s.keyObject->activeSelf());
    engine::World::Current().DestroyImmediate(ball);
    engine::World::Current().DestroyImmediate(s.spawner->gameObject());
    engine::World::Current().DestroyImmediate(s.unlockKey);
  }
}

TEST_F(KeyTest, TheSpinGrowsBySixHundredASecondForOnePointThreeSecondsAndTheKeyGoesHalfASecondLater) {
  DataStorage* ds = State();
  Spawner s = ShownKey("Key_Brass");
  ThrowBallAt(s.keyObject);
  FramesUntil([&] { return ds->HasCopper; }, 36);
  ASSERT_TRUE(ds->HasCopper);
  const double hit = engine::Time::TimeDouble();
  // The first pass ran in the contact call, with the physics step as its frame time.
  const float first = s.rotator()->Speed;
  EXPECT_GT(first, 20.0f);
  Frames(36);
  EXPECT_NEAR(s.rotator()->Speed - first, 600.0f * 36.0f / 72.0f, 0.01f);
  std::vector<float> speeds;
  while (s.keyObject->activeSelf() && engine::Time::TimeDouble() - hit < 3.0) {
    speeds.push_back(s.rotator()->Speed);
    Frames(1);
  }
  const double gone = engine::Time::TimeDouble() - hit;
  EXPECT_NEAR(gone, 1.3 + 0.5, 2.5 / 72.0);
  // The spin stopped growing at 1.3 s and held until the key went.
  EXPECT_NEAR(speeds.back(), 20.0f + 600.0f * 1.3f, 600.0f * 2.0f / 72.0f);
  EXPECT_EQ(speeds[speeds.size() - 1], speeds[speeds.size() - 30]);
  EXPECT_FLOAT_EQ(s.rotator()->Speed, 20.0f);  // set back as the key goes
  EXPECT_TRUE(s.unlockKey->activeSelf());
}

TEST_F(KeyTest, ASecondBallDoublesTheSpinUpAndTheFirstRoutineToFinishHidesTheKey) {
  State();
  Spawner s = ShownKey("Key_Brass");
  int hits = 0;
  auto token = Key::OnKeyHit->Subscribe([&](int) { ++hits; });
  ThrowBallAt(s.keyObject);
  FramesUntil([&] { return hits == 1; }, 36);
  const double hit = engine::Time::TimeDouble();
  Frames(18);
  ThrowBallAt(s.keyObject);
  FramesUntil([&] { return hits == 2; }, 36);
  ASSERT_EQ(hits, 2);
  const float a = s.rotator()->Speed;
  Frames(1);
  EXPECT_NEAR(s.rotator()->Speed - a, 2.0f * 600.0f / 72.0f, 0.01f);
  FramesUntil([&] { return !s.keyObject->activeSelf(); }, 4 * 72);
  EXPECT_NEAR(engine::Time::TimeDouble() - hit, 1.8, 2.5 / 72.0);
  Key::OnKeyHit->Unsubscribe(token);
}

TEST_F(KeyTest, OnlyABallCollects) {
  DataStorage* ds = State();
  Spawner s = ShownKey("Key_Brass");
  ThrowBallAt(s.keyObject, "PhysicsObject");
  Seconds(3.0f);
  EXPECT_FALSE(ds->HasCopper);
  EXPECT_FLOAT_EQ(s.rotator()->Speed, 20.0f);
  EXPECT_TRUE(s.keyObject->activeSelf());
  EXPECT_FALSE(s.unlockKey->activeSelf());
}

TEST_F(KeyTest, TheHitFindsAGameStateThatAppearedAfterTheKeysLastFrame) {
  Spawner s = MakeSpawner("KeySpawner_Brass", "Key_Brass");
  s.keyObject->SetActive(true);  // shown before there is any game state
  Frames(3);
  ASSERT_FALSE(s.key()->m_storage);
  DataStorage* ds = State();
  engine::GameObject* ball = engine::GameObject::Create("Ball");
  ball->SetTag("Ball");
  engine::Collision contact;
  contact.gameObject = ball;
  s.key()->OnCollisionEnter(contact);  // in the same frame, before the key's next step
  EXPECT_TRUE(ds->HasCopper);
  EXPECT_TRUE(s.unlockKey->activeSelf());
}

TEST_F(KeyTest, WithNoGameStateAtAllAHitStillSpinsTheKeyAwayAndCollectsNothing) {
  Spawner s = MakeSpawner("KeySpawner_Brass", "Key_Brass");
  s.keyObject->SetActive(true);
  Frames(2);
  int hits = 0;
  auto token = Key::OnKeyHit->Subscribe([&](int) { ++hits; });
  ThrowBallAt(s.keyObject);
  FramesUntil([&] { return hits == 1; }, 36);
  ASSERT_EQ(hits, 1);
  EXPECT_GT(s.rotator()->Speed, 20.0f);
  EXPECT_TRUE(s.unlockKey->activeSelf());  // the marker does not need the game state
  Seconds(2.0f);
  EXPECT_FALSE(s.keyObject->activeSelf());
  Key::OnKeyHit->Unsubscribe(token);
}

TEST_F(KeyTest, TheEventsCarryTheKeyIdAndNeedNoSubscribers) {
  DataStorage* ds = State();
  Spawner s = ShownKey("Key_Brass");
  s.key()->KeySpawn();  // no subscribers: nothing happens
  std::vector<int> hits, spawns;
  auto hitToken = Key::OnKeyHit->Subscribe([&](int id) { hits.push_back(id); });
  auto spawnToken = Key::OnKeySpawned->Subscribe([&](int id) { spawns.push_back(id); });
  s.key()->KeySpawn();
  EXPECT_EQ(spawns, std::vector<int>{7});
  ThrowBallAt(s.keyObject);
  FramesUntil([&] { return ds->HasCopper; }, 36);
  EXPECT_EQ(hits, std::vector<int>{7});
  EXPECT_EQ(spawns, std::vector<int>{7});  // a hit is not a spawn
  Key::OnKeyHit->Unsubscribe(hitToken);
  Key::OnKeySpawned->Unsubscribe(spawnToken);
}

}  // namespace
}  // namespace game::test
