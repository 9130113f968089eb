// The two level resets with the real tower handler: the ending's reset leaves
// keys, lock and shield as they are; the full reset takes the keys back
// (released again in the following frame), empties the lock, and keeps
// UnlockKey shown; a full reset inside the 3.25 s of the lowering leaves the
// shield up.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "game/gameplay/towers/UndoSystem.h"
#include "tests/game/gameplay/keys/KeysFixture.h"

namespace game::test {
namespace {

class KeysResetTest : public KeysFixture {
 protected:
  void SetUp() override {
    KeysFixture::SetUp();
    BuildRig();
    pc->transform()->SetPosition({50, 0, 50});
    ds = State();
    engine::GameObject* start = MakeInactive("TeleportStart");
    start->transform()->SetPosition({0, 1.27f, 0});
    start->AddComponent<engine::CapsuleCollider>()->SetIsTrigger(true);
    start->AddComponent<TeleportPoint>();
    start->SetActive(true);
    engine::GameObject* root = MakeInactive("Towers");
    root->AddComponent<UndoSystem>();
    handler = root->AddComponent<NestedTowerHandler>();
    root->SetActive(true);
    brass = MakeSpawner("KeySpawner_Brass", "Key_Brass", {-2, 2, 5});
    emerald = MakeSpawner("KeySpawner_Emerald", "Key_Emerald", {0, 2, 5});
    diamond = MakeSpawner("KeySpawner_Diamond", "Key_Diamond", {2, 2, 5});
    lock = MakeLock();
    Seconds(5.5f);
  }
  void CollectAll() {
    for (Spawner* s : {&brass, &emerald, &diamond}) {
      ASSERT_TRUE(s->keyObject->activeSelf());
      ThrowBallAt(s->keyObject);
    }
    FramesUntil([&] { return ds->HasCopper && ds->HasJade && ds->HasCrystal; }, 72);
    ASSERT_TRUE(ds->HasCopper && ds->HasJade && ds->HasCrystal);
  }
  DataStorage* ds = nullptr;
  NestedTowerHandler* handler = nullptr;
  Spawner brass, emerald, diamond;
  Lock lock;
};

TEST_F(KeysResetTest, TheEndingsResetLeavesKeysLockAndShieldAsTheyAre) {
  CollectAll();
  Seconds(2.0f);  // the keys have vanished
  TeleportPoint::OnTeleported->Raise(lock.point);
  FramesUntil([&] { return lock.lock->ShieldLowered; }, 4 * 72);
  ASSERT_TRUE(lock.lock->ShieldLowered);
  handler->ResetBlocksUI(false);
  Seconds(1.0f);
  EXPECT_TRUE(lock.lock->ShieldLowered);
  EXPECT_FALSE(lock.wall->activeSelf());
  EXPECT_TRUE(ds->HasCopper && ds->HasJade && ds->HasCrystal);
  EXPECT_FALSE(brass.keyObject->activeSelf());  // not released again
  EXPECT_TRUE(brass.spawner->CopperHasSpawned);
}

TEST_F(KeysResetTest, TheFullResetTakesTheKeysBackEmptiesTheLockAndKeepsUnlockKeyShown) {
  ThrowBallAt(brass.keyObject);
  FramesUntil([&] { return ds->HasCopper; }, 72);
  TeleportPoint::OnTeleported->Raise(lock.point);
  ASSERT_TRUE(lock.unlocked(0));
  ASSERT_TRUE(emerald.keyObject->activeSelf());
  handler->DelayReset();
  FramesUntil([&] { return SpawnKeys::KeysDisabled.get(); }, 72);
  ASSERT_TRUE(SpawnKeys::KeysDisabled);
  EXPECT_TRUE(KeyUnlockShield::ResetUnlocks);  // set in the same step
  Frames(1);
  // Every spawner and the lock saw the flags in their next frame.
  for (Spawner* s : {&brass, &emerald, &diamond}) {
    EXPECT_FALSE(s->keyObject->activeSelf());
    EXPECT_FALSE(s->fx->activeSelf());
  }
  EXPECT_FALSE(ds->HasCopper);
  EXPECT_FALSE(lock.unlocked(0));
  EXPECT_FALSE(lock.inserted[0]->activeSelf());
  EXPECT_TRUE(brass.unlockKey->activeSelf());  // nothing hides it again
  Frames(1);
  for (Spawner* s : {&brass, &emerald, &diamond}) EXPECT_TRUE(s->fx->activeSelf());  // released again
  EXPECT_FALSE(SpawnKeys::KeysDisabled);
  Seconds(5.25f);
  for (Spawner* s : {&brass, &emerald, &diamond}) EXPECT_TRUE(s->keyObject->activeSelf());
}

TEST_F(KeysResetTest, AFullResetInsideTheThreeAndAQuarterSecondsLeavesTheShieldUp) {
  CollectAll();
  TeleportPoint::OnTeleported->Raise(lock.point);
  Frames(1);
  ASSERT_TRUE(lock.lock->IsLowering());
  Seconds(1.0f);
  handler->DelayReset();  // its level reset comes 0.3 s later, at 1.3 s
  Seconds(4.0f);
  EXPECT_TRUE(lock.wall->activeSelf());
  EXPECT_TRUE(lock.locks->activeSelf());
  EXPECT_FALSE(lock.lock->ShieldLowered);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(lock.hasAllKeys(i));
    EXPECT_FALSE(lock.death[i]->activeSelf());
    EXPECT_FALSE(lock.unlocked(i));
  }
}

}  // namespace
}  // namespace game::test
