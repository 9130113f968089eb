// The lock: selecting its point inserts the collected keys (and nothing else
// does), the shield goes 3.25 s after the third is in, a reset within those
// 3.25 s leaves it up, a reset after it went brings wall and locks back with
// the death effects left on, the can-unlock effects follow the counters, and
// an announcement before the lock's first frame still finds the game state.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/gameplay/keys/KeysFixture.h"

namespace game::test {
namespace {

class KeyUnlockShieldTest : public KeysFixture {
 protected:
  void Collect(DataStorage* ds, bool copper, bool jade, bool crystal) {
    ds->HasCopper = copper;
    ds->HasJade = jade;
    ds->HasCrystal = crystal;
  }
  void Select(TeleportPoint* p) { TeleportPoint::OnTeleported->Raise(p); }
  /// Frames until the wall goes, at most 5 s.
  int FramesToLower(const Lock& l) {
    return FramesUntil([&] { return !l.wall->activeSelf(); }, 5 * 72);
  }
};

TEST_F(KeyUnlockShieldTest, SelectingTheLockPointInsertsEveryCollectedKeyNotYetIn) {
  struct Case {
    const char* name;
    bool collected[3];
  };
  const Case cases[] = {
      {"none collected", {false, false, false}},
      {"copper and crystal", {true, false, true}},
      {"jade alone", {false, true, false}},
  };
  DataStorage* ds = State();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lock l = MakeLock();
    Frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(l.canUnlock[i]->activeSelf()) << i;  // every counter is 0
    Collect(ds, c.collected[0], c.collected[1], c.collected[2]);
    Select(l.point);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(l.unlocked(i), c.collected[i]) << i;
      EXPECT_EQ(l.inserted[i]->activeSelf(), c.collected[i]) << i;
      EXPECT_EQ(l.canUnlock[i]->activeSelf(), !c.collected[i]) << i;
    }
    Seconds(4.0f);
    EXPECT_TRUE(l.wall->activeSelf());
    EXPECT_FALSE(l.lock->IsLowering());
    engine::World::Current().DestroyImmediate(l.point->gameObject());
  }
}

TEST_F(KeyUnlockShieldTest, AnotherPointOrANullAnnouncementInsertsNothing) {
  DataStorage* ds = State();
  Lock l = MakeLock();
  engine::GameObject* other = MakeInactive("Teleport_01");
  other->AddComponent<engine::CapsuleCollider>()->SetIsTrigger(true);
  auto* p = other->AddComponent<TeleportPoint>();
  other->SetActive(true);
  Frames(1);
  Collect(ds, true, true, true);
  Select(p);
  Select(nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(l.unlocked(i));
  Select(l.point);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(l.unlocked(i));
}

TEST_F(KeyUnlockShieldTest, TheShieldGoesThreeAndAQuarterSecondsAfterTheThirdKeyIsIn) {
  DataStorage* ds = State();
  Lock l = MakeLock();
  Frames(1);
  Collect(ds, true, true, false);
  Select(l.point);
  Seconds(5.0f);
  EXPECT_TRUE(l.wall->activeSelf());  // two keys in: nothing moves
  EXPECT_FALSE(l.hasAllKeys(0));
  ds->HasCrystal = true;
  Select(l.point);  // the third, at a later selection
  EXPECT_TRUE(l.unlocked(2));
  for (int i = 0; i < 3; ++i) l.death[i]->SetActive(true);  // left on from an earlier opening
  Frames(1);  // the lock's frame starts the lowering and hides the death effects
  EXPECT_TRUE(l.lock->IsLowering());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(l.death[i]->activeSelf());
  Seconds(1.25f - 1.0f / 72.0f);
  EXPECT_FALSE(l.hasAllKeys(0));
  Frames(1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(l.hasAllKeys(i));
  const int frames = FramesToLower(l);
  EXPECT_EQ(frames, 2 * 72);  // the wall goes 1.25 + 2 s after the lowering started
  EXPECT_TRUE(l.lock->ShieldLowered);
  EXPECT_FALSE(l.locks->activeSelf());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(l.death[i]->activeSelf());
    EXPECT_FALSE(l.inserted[i]->activeSelf());
    EXPECT_FALSE(l.canUnlock[i]->activeSelf());
  }
  Seconds(4.0f);
  EXPECT_FALSE(l.lock->IsLowering());  // no second lowering once it is open
  EXPECT_FALSE(l.wall->activeSelf());
}

TEST_F(KeyUnlockShieldTest, AResetWithinTheThreeAndAQuarterSecondsLeavesTheShieldUp) {
  struct Case {
    const char* name;
    float resetAfter;  // seconds after the lowering started
    bool beforeMark;   // before the routine's 1.25 s mark
  };
  const Case cases[] = {{"before the animators' mark", 0.5f, true}, {"after the animators' mark", 2.0f, false}};
  DataStorage* ds = State();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lock l = MakeLock();
    Frames(1);
    Collect(ds, true, true, true);
    Select(l.point);
    Frames(1);
    ASSERT_TRUE(l.lock->IsLowering());
    Seconds(c.resetAfter);
    KeyUnlockShield::ResetUnlocks = true;
    Frames(1);
    // The reset pass empties the lock at once.
    EXPECT_FALSE(KeyUnlockShield::ResetUnlocks);
    EXPECT_FALSE(ds->HasCopper || ds->HasJade || ds->HasCrystal);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(l.unlocked(i));
      EXPECT_FALSE(l.inserted[i]->activeSelf());
      EXPECT_TRUE(l.canUnlock[i]->activeSelf());  // hidden and shown again in that frame
      EXPECT_FALSE(l.hasAllKeys(i));
    }
    // The routine goes on: it still sets "HasAllKeys" at its 1.25 s mark ...
    if (c.beforeMark) {
      Seconds(1.3f - c.resetAfter);
      for (int i = 0; i < 3; ++i) EXPECT_TRUE(l.hasAllKeys(i));
    }
    // ... finds the lock emptied at its end and asks for one more reset pass.
    FramesUntil([] { return KeyUnlockShield::ResetUnlocks.get(); }, 3 * 72);
    EXPECT_TRUE(KeyUnlockShield::ResetUnlocks);
    Frames(1);
    EXPECT_FALSE(KeyUnlockShield::ResetUnlocks);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(l.hasAllKeys(i));
      EXPECT_FALSE(l.death[i]->activeSelf());
    }
    EXPECT_TRUE(l.wall->activeSelf());
    EXPECT_TRUE(l.locks->activeSelf());
    EXPECT_FALSE(l.lock->ShieldLowered);
    Seconds(3.0f);
    EXPECT_TRUE(l.wall->activeSelf());
    engine::World::Current().DestroyImmediate(l.point->gameObject());
  }
}

TEST_F(KeyUnlockShieldTest, AResetAfterTheShieldWentBringsWallAndLocksBackAndLeavesTheDeathEffectsOn) {
  DataStorage* ds = State();
  Lock l = MakeLock();
  Frames(1);
  Collect(ds, true, true, true);
  Select(l.point);
  FramesToLower(l);
  ASSERT_TRUE(l.lock->ShieldLowered);
  KeyUnlockShield::ResetUnlocks = true;
  Frames(1);
  EXPECT_TRUE(l.wall->activeSelf());
  EXPECT_TRUE(l.locks->activeSelf());
  EXPECT_FALSE(l.lock->ShieldLowered);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(l.death[i]->activeSelf());
    EXPECT_FALSE(l.hasAllKeys(i));
  }
  // The three keys in again: the death effects go as the lowering starts, and the shield goes again.
  Collect(ds, true, true, true);
  Select(l.point);
  Frames(1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(l.death[i]->activeSelf());
  EXPECT_EQ(FramesToLower(l), static_cast<int>(3.25f * 72));  // from the frame the lowering started
  EXPECT_TRUE(l.lock->ShieldLowered);
}

TEST_F(KeyUnlockShieldTest, ACounterAboveZeroNeverShowsItsCanUnlockEffect) {
  DataStorage* ds = State({0, 3, -1});
  Lock l = MakeLock();
  Seconds(2.0f);
  EXPECT_TRUE(l.canUnlock[0]->activeSelf());
  EXPECT_FALSE(l.canUnlock[1]->activeSelf());
  EXPECT_TRUE(l.canUnlock[2]->activeSelf());
  KeyUnlockShield::ResetUnlocks = true;
  Frames(1);
  EXPECT_FALSE(l.canUnlock[1]->activeSelf());
  ds->JadeGuysRemaining = 0;
  Frames(1);
  EXPECT_TRUE(l.canUnlock[1]->activeSelf());
}

TEST_F(KeyUnlockShieldTest, TheLockListensOnlyWhileEnabled) {
  DataStorage* ds = State();
  Lock l = MakeLock();
  Frames(1);
  Collect(ds, true, false, false);
  l.lock->SetEnabled(false);
  Select(l.point);
  EXPECT_FALSE(l.unlocked(0));
  l.lock->SetEnabled(true);
  Select(l.point);
  EXPECT_TRUE(l.unlocked(0));
}

TEST_F(KeyUnlockShieldTest, AnAnnouncementBeforeTheLocksFirstFrameFindsTheGameState) {
  DataStorage* ds = State();
  Collect(ds, true, true, false);
  Lock l = MakeLock();
  ASSERT_FALSE(l.lock->m_storage);
  Select(l.point);  // no frame has run: the lock has not cached anything itself
  EXPECT_TRUE(l.unlocked(0));
  EXPECT_TRUE(l.unlocked(1));
  EXPECT_TRUE(l.inserted[1]->activeSelf());
}

TEST_F(KeyUnlockShieldTest, WithNoGameStateTheLockWaits) {
  Lock l = MakeLock();
  Select(l.point);
  Seconds(1.0f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(l.unlocked(i));
    EXPECT_FALSE(l.canUnlock[i]->activeSelf());
  }
  DataStorage* ds = State();
  Collect(ds, true, false, false);
  Select(l.point);
  EXPECT_TRUE(l.unlocked(0));
}

TEST_F(KeyUnlockShieldTest, TheLockClearsAStaleResetRequestBeforeItsFirstFrame) {
  State();
  KeyUnlockShield::ResetUnlocks = true;
  Lock l = MakeLock();
  l.wall->SetActive(false);  // as a pass would not leave it
  Frames(1);
  EXPECT_FALSE(KeyUnlockShield::ResetUnlocks);
  EXPECT_FALSE(l.wall->activeSelf());  // no reset pass ran
}

}  // namespace
}  // namespace game::test
