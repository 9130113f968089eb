// The spawners: which colour a name and a counter release, the 5.25 s to the
// key, the first frame that has a game state, and the take-back of the full
// reset's KeysDisabled with the release in the following frame.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/gameplay/keys/KeysFixture.h"

namespace game::test {
namespace {

class SpawnKeysTest : public KeysFixture {};

TEST_F(SpawnKeysTest, ACounterAtOrBelowZeroReleasesTheNamedColourAndShowsTheKeyFiveQuarterSecondsLater) {
  struct Case {
    const char* name;
    Counters counters;
    bool released;
    bool copper, jade, crystal;  // the spawner's flags afterwards
  };
  // Brass goes with copper, Emerald with jade and Diamond with crystal. Emerald at 5/-2/5 is
  // released because jade is -2, while Diamond at 0/0/1 is not.
  const Case cases[] = {
      {"KeySpawner_Brass", {0, 5, 5}, true, true, false, false},
      {"KeySpawner_Emerald", {5, -2, 5}, true, false, true, false},
      {"KeySpawner_Diamond", {5, 5, 0}, true, false, false, true},
      {"KeySpawner_Diamond", {0, 0, 1}, false, false, false, false},  // another colour's counter does not count
      {"KeySpawner_Plain", {0, 0, 0}, false, false, false, false},    // no colour word
      {"KeySpawner_brass", {0, 0, 0}, false, false, false, false},    // the test is case-sensitive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.counters.copper) + "/" + std::to_string(c.counters.jade) +
                 "/" + std::to_string(c.counters.crystal));
    DataStorage* ds = State(c.counters);
    Spawner s = MakeSpawner(c.name, "Key");
    Frames(1);
    EXPECT_EQ(s.fx->activeSelf(), c.released);
    EXPECT_EQ(s.spawner->CopperHasSpawned, c.copper);
    EXPECT_EQ(s.spawner->JadeHasSpawned, c.jade);
    EXPECT_EQ(s.spawner->CrystalHasSpawned, c.crystal);
    // At 72 frames a second 5.25 s is 378 frames, so this stops at 377 after the release, the last
    // frame without the key.
    Seconds(5.25f - 1.0f / 72.0f);
    EXPECT_FALSE(s.keyObject->activeSelf());
    Frames(1);
    EXPECT_EQ(s.keyObject->activeSelf(), c.released);
    // The long wait shows that a released key stays and that an unreleased one does not turn up
    // late.
    Seconds(10.0f);
    EXPECT_EQ(s.keyObject->activeSelf(), c.released);
    // The effect and the key are children of the spawner and go with it; the held key is an object
    // of its own and needs its own call.
    engine::World::Current().DestroyImmediate(s.spawner->gameObject());
    engine::World::Current().DestroyImmediate(s.unlockKey);
    engine::World::Current().DestroyImmediate(ds->gameObject());
  }
}

TEST_F(SpawnKeysTest, WithoutAGameStateNothingHappensAndTheFirstFrameThatHasOneReleases) {
  Spawner s = MakeSpawner("KeySpawner_Brass", "Key_Brass");
  Seconds(2.0f);
  EXPECT_FALSE(s.fx->activeSelf());
  EXPECT_FALSE(s.spawner->CopperHasSpawned);
  State();
  Frames(1);
  EXPECT_TRUE(s.fx->activeSelf());
  EXPECT_TRUE(s.spawner->CopperHasSpawned);
  EXPECT_EQ(s.spawner->m_storage.get(), DataStorage::instance.get().get());
  Seconds(5.25f);
  EXPECT_TRUE(s.keyObject->activeSelf());
}

TEST_F(SpawnKeysTest, ANameWithTwoWordsReleasesOneColourPerFrame) {
  State();
  // Emerald stands first in the name, yet copper is released first, so position in the name does
  // not decide.
  Spawner s = MakeSpawner("KeySpawner_Emerald_Brass", "Key");
  Frames(1);
  EXPECT_TRUE(s.spawner->CopperHasSpawned);  // first match in the colour order
  EXPECT_FALSE(s.spawner->JadeHasSpawned);
  Frames(1);
  EXPECT_TRUE(s.spawner->JadeHasSpawned);
}

TEST_F(SpawnKeysTest, KeysDisabledTakesEveryKeyBackInTheNextFrameAndTheFollowingFrameReleasesAgain) {
  State({0, 0, 1});
  Spawner brass = MakeSpawner("KeySpawner_Brass", "Key_Brass");
  Spawner emerald = MakeSpawner("KeySpawner_Emerald", "Key_Emerald", {3, 2, 5});
  Spawner diamond = MakeSpawner("KeySpawner_Diamond", "Key_Diamond", {-3, 2, 5});  // never released
  // Six seconds cover the releasing frame and the 5.25 s wait.
  Seconds(6.0f);
  ASSERT_TRUE(brass.keyObject->activeSelf());
  ASSERT_TRUE(emerald.keyObject->activeSelf());

  SpawnKeys::KeysDisabled = true;
  Frames(1);
  for (const Spawner* s : {&brass, &emerald}) {
    EXPECT_FALSE(s->keyObject->activeSelf());
    EXPECT_FALSE(s->fx->activeSelf());
    EXPECT_FALSE(s->spawner->CopperHasSpawned || s->spawner->JadeHasSpawned || s->spawner->CrystalHasSpawned);
  }
  // The flag outlasts the take-back frame, so spawners updated later in that frame still see it.
  EXPECT_TRUE(SpawnKeys::KeysDisabled);
  Frames(1);
  EXPECT_FALSE(SpawnKeys::KeysDisabled);  // the first release clears it
  EXPECT_TRUE(brass.fx->activeSelf());
  EXPECT_TRUE(emerald.fx->activeSelf());
  EXPECT_TRUE(brass.spawner->CopperHasSpawned);
  EXPECT_FALSE(diamond.fx->activeSelf());
  // The second release waits the full 5.25 s again.
  Seconds(5.25f - 1.0f / 72.0f);
  EXPECT_FALSE(brass.keyObject->activeSelf());
  Frames(1);
  EXPECT_TRUE(brass.keyObject->activeSelf());
  EXPECT_TRUE(emerald.keyObject->activeSelf());
}

TEST_F(SpawnKeysTest, ASpawnerThatRunsNoFrameDuringTheResetKeepsItsKey) {
  State();
  Spawner brass = MakeSpawner("KeySpawner_Brass", "Key_Brass");
  Spawner emerald = MakeSpawner("KeySpawner_Emerald", "Key_Emerald", {3, 2, 5});
  Seconds(6.0f);
  emerald.spawner->SetEnabled(false);
  SpawnKeys::KeysDisabled = true;
  Frames(2);  // brass takes its key back, then releases it again and clears the flag
  emerald.spawner->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(emerald.spawner->JadeHasSpawned);
  EXPECT_TRUE(emerald.keyObject->activeSelf());
  // Brass is one frame into its new wait, so its key is still hidden.
  EXPECT_FALSE(brass.keyObject->activeSelf());
}

}  // namespace
}  // namespace game::test
