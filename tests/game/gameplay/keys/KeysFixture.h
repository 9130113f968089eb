#pragma once
// Small key fixtures: a game state with the three counters, spawners with
// their spawn effect and key (a spinner, a kinematic body and a sphere
// collider, as the level authors them), the lock on a teleport point with its
// authored objects and the level's lock animators, and balls to throw.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/keys/Key.h"
#include "game/gameplay/keys/KeyUnlockShield.h"
#include "game/gameplay/keys/SpawnKeys.h"
#include "game/gameplay/props/AutoRotate.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {

class KeysFixture : public GameplayFixture {
 protected:
  struct Counters {
    int copper, jade, crystal;
  };
  struct Spawner {
    SpawnKeys* spawner = nullptr;
    engine::GameObject* fx = nullptr;
    engine::GameObject* keyObject = nullptr;
    engine::GameObject* unlockKey = nullptr;
    Key* key() const { return keyObject->GetComponent<Key>(); }
    AutoRotate* rotator() const { return keyObject->GetComponent<AutoRotate>(); }
  };
  struct Lock {
    TeleportPoint* point = nullptr;
    KeyUnlockShield* lock = nullptr;
    engine::GameObject* inserted[3] = {};
    engine::GameObject* canUnlock[3] = {};
    engine::GameObject* death[3] = {};
    engine::anim::Animator* animators[3] = {};
    engine::GameObject* wall = nullptr;
    engine::GameObject* locks = nullptr;
    bool unlocked(int i) const {
      const bool* f[] = {&lock->CopperUnlocked, &lock->JadeUnlocked, &lock->CrystalUnlocked};
      return *f[i];
    }
    bool hasAllKeys(int i) const { return animators[i]->GetBool("HasAllKeys"); }
  };

  DataStorage* State() { return State(Counters{0, 0, 0}); }
  DataStorage* State(Counters c) {
    return MakeState([c](DataStorage& d) {
      d.CopperGuysRemaining = c.copper;
      d.JadeGuysRemaining = c.jade;
      d.CrystalGuysRemaining = c.crystal;
    });
  }

  /// A spawner named spawnerName at position; its key object is named keyName.
  Spawner MakeSpawner(const std::string& spawnerName, const std::string& keyName,
                      engine::Vector3 position = {0, 2, 5}) {
    Spawner s;
    engine::GameObject* go = MakeInactive(spawnerName);
    go->transform()->SetPosition(position);
    s.fx = engine::GameObject::Create("SpawnFX", go->transform());
    s.fx->SetActive(false);
    s.keyObject = engine::GameObject::Create(keyName, go->transform());
    s.keyObject->SetActive(false);
    auto* rb = s.keyObject->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    s.keyObject->AddComponent<engine::SphereCollider>()->SetRadius(0.35f);
    AutoRotate* spin = s.keyObject->AddComponent<AutoRotate>();
    spin->Speed = 20.0f;
    s.unlockKey = MakeInactive("HeldKey_" + keyName);
    Key* key = s.keyObject->AddComponent<Key>();
    key->UnlockKey = s.unlockKey;
    key->KeyID = 7;
    s.spawner = go->AddComponent<SpawnKeys>();
    s.spawner->p_FX = s.fx;
    s.spawner->Key = s.keyObject;
    go->SetActive(true);
    return s;
  }

  /// The lock on a teleport point named name; its authored objects are roots
  /// of their own (a point switches whatever renders below it).
  Lock MakeLock(const std::string& name = "Teleport_Lock", engine::Vector3 position = {-5, 1.27f, 27}) {
    Lock l;
    std::string err;
    auto controller = engine::Assets::Load<engine::anim::AnimatorController>("anim/KeyLock.json", err);
    EXPECT_NE(controller, nullptr) << err;
    engine::GameObject* go = MakeInactive(name);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::CapsuleCollider>()->SetIsTrigger(true);
    l.point = go->AddComponent<TeleportPoint>();
    l.lock = go->AddComponent<KeyUnlockShield>();
    const char* words[] = {"Copper", "Jade", "Crystal"};
    engine::Handle<engine::GameObject>* keys[] = {&l.lock->CopperKey, &l.lock->JadeKey, &l.lock->CrystalKey};
    engine::Handle<engine::GameObject>* cans[] = {&l.lock->CopperCanUnlockFX, &l.lock->JadeCanUnlockFX,
                                                  &l.lock->CrystalCanUnlockFX};
    engine::Handle<engine::GameObject>* deaths[] = {&l.lock->CopperDeathFX, &l.lock->JadeDeathFX,
                                                    &l.lock->CrystalDeathFX};
    engine::Handle<engine::anim::Animator>* anims[] = {&l.lock->CopperAnimator, &l.lock->JadeAnimator,
                                                       &l.lock->CrystalAnimator};
    l.locks = engine::GameObject::Create("Locks");
    for (int i = 0; i < 3; ++i) {
      l.inserted[i] = MakeInactive(std::string("Inserted") + words[i]);
      l.canUnlock[i] = MakeInactive(std::string("CanUnlock") + words[i]);
      l.death[i] = MakeInactive(std::string("Death") + words[i]);
      engine::GameObject* body = engine::GameObject::Create(std::string("LockBody") + words[i], l.locks->transform());
      engine::GameObject::Create("Shackle", body->transform());
      l.animators[i] = body->AddComponent<engine::anim::Animator>();
      l.animators[i]->SetController(controller);
      *keys[i] = l.inserted[i];
      *cans[i] = l.canUnlock[i];
      *deaths[i] = l.death[i];
      *anims[i] = l.animators[i];
    }
    l.wall = engine::GameObject::Create("ShieldWall");
    l.lock->ShieldWall = l.wall;
    l.lock->Locks = l.locks;
    go->SetActive(true);
    return l;
  }

  /// A ball (tagged "Ball", no gravity) 0.6 m in front of the target along -z, flying at it.
  engine::GameObject* ThrowBallAt(engine::GameObject* target, const char* tag = "Ball") {
    engine::GameObject* b = engine::GameObject::Create("Ball");
    b->SetTag(tag);
    b->transform()->SetPosition(target->transform()->position() + engine::Vector3{0, 0, -0.6f});
    b->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
    auto* rb = b->AddComponent<engine::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 6});
    return b;
  }

  /// Steps frames until pred holds (at most limit frames); returns the frames stepped.
  template <class P>
  int FramesUntil(P pred, int limit = 20 * 72) {
    int n = 0;
    while (!pred() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
};

}  // namespace game::test
