// The game scene's keys, lock and shield as authored: every spawner carries
// one colour and its own hidden effect and key; every key has its spinner, a
// collider the pointer and balls reach, and a hidden UnlockKey; the lock sits
// on a teleport point other than the start, with every field set, nothing of
// it below the point (which switches what renders below it), animators that
// know "HasAllKeys", and the wall standing. With the authored counters the
// keys show 5.25 s after the game state's first frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/keys/KeyColour.h"
#include "tests/game/gameplay/keys/KeysFixture.h"

namespace game::test {
namespace {

class KeysSceneTest : public KeysFixture {
 protected:
  void SetUp() override {
    KeysFixture::SetUp();
    BuildRig();
    ASSERT_NE(engine::SceneManager::LoadScene(1), nullptr);
    ds = DataStorage::instance.get().get();
    ASSERT_NE(ds, nullptr);
  }
  static bool Below(engine::GameObject* go, engine::GameObject* ancestor) {
    for (engine::Transform* t = go->transform(); t; t = t->parent())
      if (t == ancestor->transform()) return true;
    return false;
  }
  DataStorage* ds = nullptr;
};

TEST_F(KeysSceneTest, EverySpawnerCarriesOneColourWithItsHiddenEffectAndKey) {
  std::vector<SpawnKeys*> spawners = engine::FindObjectsOfType<SpawnKeys>();
  ASSERT_EQ(spawners.size(), 3u);
  bool seen[kKeyColourCount] = {};
  for (SpawnKeys* s : spawners) {
    SCOPED_TRACE(s->gameObject()->name());
    int words = 0;
    for (int i = 0; i < kKeyColourCount; ++i)
      if (NameHasColour(s->gameObject()->name(), kKeyColours[i])) {
        ++words;
        seen[i] = true;
        ASSERT_NE(s->Key.get(), nullptr);
        EXPECT_TRUE(NameHasColour(s->Key.get()->name(), kKeyColours[i])) << "the key collects its spawner's colour";
      }
    EXPECT_EQ(words, 1);
    ASSERT_NE(s->p_FX.get(), nullptr);
    EXPECT_FALSE(s->p_FX.get()->activeSelf());
    engine::GameObject* key = s->Key.get();
    EXPECT_FALSE(key->activeSelf());
    Key* k = key->GetComponent<Key>();
    ASSERT_NE(k, nullptr);
    EXPECT_NE(key->GetComponent<AutoRotate>(), nullptr);
    auto* collider = key->GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->isTrigger());
    EXPECT_EQ(engine::LayerMask::LayerToName(key->layer()), "Default");  // the pointer rests on it
    ASSERT_NE(k->UnlockKey.get(), nullptr);
    EXPECT_FALSE(k->UnlockKey.get()->activeSelf());
  }
  for (bool b : seen) EXPECT_TRUE(b);
}

TEST_F(KeysSceneTest, TheLockIsOnAPointOtherThanTheStartWithEveryFieldSetAndNothingBelowThePoint) {
  std::vector<KeyUnlockShield*> locks = engine::FindObjectsOfType<KeyUnlockShield>();
  ASSERT_EQ(locks.size(), 1u);
  KeyUnlockShield* l = locks[0];
  engine::GameObject* point = l->gameObject();
  ASSERT_NE(point->GetComponent<TeleportPoint>(), nullptr);
  EXPECT_NE(point->name(), "TeleportStart");
  const engine::Handle<engine::GameObject>* objects[] = {
      &l->CopperKey,         &l->JadeKey,         &l->CrystalKey,        &l->CopperDeathFX,
      &l->JadeDeathFX,       &l->CrystalDeathFX,  &l->ShieldWall,        &l->Locks,
      &l->CopperCanUnlockFX, &l->JadeCanUnlockFX, &l->CrystalCanUnlockFX};
  for (const auto* h : objects) {
    ASSERT_NE(h->get(), nullptr);
    EXPECT_FALSE(Below(h->get(), point)) << h->get()->name();
  }
  for (const auto* h : {&l->CopperKey, &l->JadeKey, &l->CrystalKey, &l->CopperDeathFX, &l->JadeDeathFX,
                        &l->CrystalDeathFX, &l->CopperCanUnlockFX, &l->JadeCanUnlockFX, &l->CrystalCanUnlockFX})
    EXPECT_FALSE(h->get()->activeSelf()) << h->get()->name();
  EXPECT_TRUE(l->ShieldWall.get()->activeSelf());
  EXPECT_TRUE(l->Locks.get()->activeSelf());
  for (const auto* a : {&l->CopperAnimator, &l->JadeAnimator, &l->CrystalAnimator}) {
    ASSERT_NE(a->get(), nullptr);
    EXPECT_TRUE(a->get()->HasParameter("HasAllKeys"));
    EXPECT_TRUE(Below(a->get()->gameObject(), l->Locks.get()));
  }
  // Death effects outlive the wall and the lock bodies they replace.
  for (const auto* h : {&l->CopperDeathFX, &l->JadeDeathFX, &l->CrystalDeathFX}) {
    EXPECT_FALSE(Below(h->get(), l->Locks.get()));
    EXPECT_FALSE(Below(h->get(), l->ShieldWall.get()));
  }
  // The wall stops balls but hides no teleport target from the pointer.
  EXPECT_NE(l->ShieldWall.get()->GetComponent<engine::Collider>(), nullptr);
  EXPECT_EQ(engine::LayerMask::LayerToName(l->ShieldWall.get()->layer()), "Environment");
}

TEST_F(KeysSceneTest, WithTheAuthoredCountersTheKeysAndCanUnlockEffectsShow) {
  EXPECT_LE(ds->CopperGuysRemaining, 0);
  EXPECT_LE(ds->JadeGuysRemaining, 0);
  EXPECT_LE(ds->CrystalGuysRemaining, 0);
  Frames(1);
  KeyUnlockShield* l = engine::FindObjectOfType<KeyUnlockShield>();
  for (const auto* h : {&l->CopperCanUnlockFX, &l->JadeCanUnlockFX, &l->CrystalCanUnlockFX})
    EXPECT_TRUE(h->get()->activeSelf());
  for (SpawnKeys* s : engine::FindObjectsOfType<SpawnKeys>()) EXPECT_TRUE(s->p_FX.get()->activeSelf());
  Seconds(5.25f);
  for (SpawnKeys* s : engine::FindObjectsOfType<SpawnKeys>()) EXPECT_TRUE(s->Key.get()->activeSelf());
}

}  // namespace
}  // namespace game::test
