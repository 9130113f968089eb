// The enemy hit relays on small scenes: the vulnerable spot passing balls to
// its owner (and warning when it has none), the giant zombie's contact damage
// (alive, dead, disarmed), the pixie's kill (ball consumed, own material
// faded, parent removed once, drops once at their places with hearts tossed
// at their angles) and the circling pixie's knock-out and return.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/enemies/PlayerCollisionDamage.h"
#include "game/gameplay/enemies/VulnerableSpot.h"
#include "game/gameplay/pickups/Pickup.h"
#include "tests/game/gameplay/support/RigFixture.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vector3;

// An enemy controller of our own: counts the hits it is told of, says whether
// it is alive, and counts knock-outs.
struct FakeEnemy : engine::Component, IVulnerableOwner, IEnemyAlive, IKnockoutPixie {
  std::vector<VulnerableSpot*> hits;
  bool alive = true;
  int deaths = 0;
  void OnVulnerableSpotHit(VulnerableSpot* vs, const engine::Collision&) override { hits.push_back(vs); }
  bool IsEnemyAlive() const override { return alive; }
  void OnDeath() override { ++deaths; }
};

std::shared_ptr<engine::anim::AnimatorController> PixieController() {
  auto c = std::make_shared<engine::anim::AnimatorController>();
  engine::LoadContext ctx;
  EXPECT_TRUE(engine::anim::AnimatorController::FromJson(
      nlohmann::json::parse(R"({"parameters": [{"name": "WasShot", "type": "bool"},
          {"name": "ShouldRespawn", "type": "bool"}], "states": [{"name": "Fly", "loop": true}]})"),
      *c, ctx))
      << ctx.error;
  return c;
}

class RelaysTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    engine::TypeRegistry::Register<FakeEnemy>("FakeEnemy");
    pc->transform()->SetPosition({40, 0, 40});  // the rig's body away from the enemies
    material = std::make_shared<engine::render::Material>();
    material->SetColor({1, 1, 1, 1});
  }

  GameObject* Ball(Vector3 at) {
    GameObject* b = GameObject::Create("Ball");
    b->SetTag("Ball");
    b->transform()->SetPosition(at);
    return b;
  }

  // A pixie: the parent object (with the fake controller) and the trigger
  // child with a renderer on the shared material and an animator.
  PlayerCollisionDamage* Pixie(bool circling, bool withController = true) {
    GameObject* root = MakeInactive("Pixie");
    if (withController) enemy = root->AddComponent<FakeEnemy>();
    GameObject* body = GameObject::Create("PixieBody");
    body->transform()->SetParent(root->transform());
    body->transform()->SetPosition({0, 2, 0});
    body->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(material);
    body->AddComponent<engine::anim::Animator>()->SetController(PixieController());
    collider = body->AddComponent<engine::SphereCollider>();
    auto* d = body->AddComponent<PlayerCollisionDamage>();
    d->IsPixie = true;
    d->DestroyBallOnTrigger = true;
    d->IsCirclingPixie = circling;
    d->destroySelfOnHit = !circling;
    d->CirclingCollider = collider;
    root->SetActive(true);
    return d;
  }

  std::shared_ptr<engine::render::Material> material;
  FakeEnemy* enemy = nullptr;
  engine::SphereCollider* collider = nullptr;
};

// ---------------------------------------------------------------- vulnerable spot

TEST_F(RelaysTest, SpotPassesBallsToItsOwnerAndLeavesTheBallAlone) {
  GameObject* owner = GameObject::Create("Zombie");
  auto* e = owner->AddComponent<FakeEnemy>();
  GameObject* bone = GameObject::Create("Bone");
  bone->transform()->SetPosition({1, 2, 3});
  GameObject* spotGo = MakeInactive("Spot");
  auto* spot = spotGo->AddComponent<VulnerableSpot>();
  spot->owner = owner;
  spot->gluedObject = bone->transform();
  spotGo->SetActive(true);
  Frames(1);
  EXPECT_EQ(spotGo->transform()->position(), Vector3(1, 2, 3));  // glued to the bone

  engine::Handle<GameObject> ball = Ball({0, 0, 0});
  engine::Collision c;
  c.gameObject = ball.get();
  spot->OnCollisionEnter(c);
  GameObject* block = GameObject::Create("Block");
  c.gameObject = block;  // not a ball
  spot->OnCollisionEnter(c);
  ASSERT_EQ(e->hits.size(), 1u);
  EXPECT_EQ(e->hits[0], spot);
  Frames(1);
  EXPECT_TRUE(ball);
}

TEST_F(RelaysTest, SpotWithoutAnOwnerWarnsOnceAndIgnoresHits) {
  struct Case {
    const char* name;
    bool ownerSet;
    const char* warning;
  };
  for (const Case& k : {Case{"unset", false, "owner is not set"}, Case{"plain", true, "has no IVulnerableOwner"}}) {
    SCOPED_TRACE(k.name);
    log->Clear();
    GameObject* spotGo = MakeInactive("Spot");
    auto* spot = spotGo->AddComponent<VulnerableSpot>();
    if (k.ownerSet) spot->owner = GameObject::Create("NoController");
    spotGo->SetActive(true);
    engine::Collision c;
    c.gameObject = Ball({0, 0, 0});
    spot->OnCollisionEnter(c);  // nothing to call: no crash, nothing happens
    EXPECT_EQ(spot->IOwner(), nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, k.warning), 1);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning, "VulnerableSpot \"Spot\""), 1);
  }
}

// ---------------------------------------------------------------- giant zombie contact

TEST_F(RelaysTest, GiantTriggerHurtsThePlayerOnlyWhileArmedAndAlive) {
  struct Case {
    const char* name;
    bool giant, armed;
    int life;  // 0 no IEnemyAlive among the parents, 1 alive, 2 dead
    int lives, balls;
  };
  const Case cases[] = {
      {"alive giant", true, true, 1, 2, 22},  {"no life among parents", true, true, 0, 2, 22},
      {"dead giant", true, true, 2, 3, 25},   {"disarmed", true, false, 1, 3, 25},
      {"not a giant", false, true, 1, 3, 25},
  };
  GameObject* player = GameObject::Create("PlayerBody");
  player->SetTag("Player");
  auto* playerCollider = player->AddComponent<engine::SphereCollider>();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ds->Lives = 3;
    ds->Balls = 25;
    GameObject* giant = GameObject::Create("Giant");
    if (k.life) giant->AddComponent<FakeEnemy>()->alive = k.life == 1;
    GameObject* trig = GameObject::Create("GiantTrigger");
    trig->transform()->SetParent(giant->transform());
    auto* d = trig->AddComponent<PlayerCollisionDamage>();
    d->IsGiantZombie = k.giant;
    d->canDealDamage = k.armed;
    d->OnTriggerEnter(playerCollider);
    EXPECT_EQ(ds->Lives, k.lives);
    EXPECT_EQ(ds->Balls, k.balls);
  }
}

TEST_F(RelaysTest, BallsAreIgnoredUnlessTheTriggerConsumesThem) {
  GameObject* giant = GameObject::Create("GiantTrigger");
  auto* d = giant->AddComponent<PlayerCollisionDamage>();
  d->IsGiantZombie = true;
  d->shutOffAfterHit = true;
  engine::Handle<GameObject> ball = Ball({0, 0, 0});
  d->OnTriggerEnter(ball->AddComponent<engine::SphereCollider>());
  Frames(1);
  EXPECT_TRUE(ball);
  EXPECT_TRUE(d->canDealDamage);

  // Consuming: the ball goes and, with shutOffAfterHit, the damage is off for good.
  d->DestroyBallOnTrigger = true;
  d->destroySelfOnHit = false;
  d->OnTriggerEnter(ball->GetComponent<engine::SphereCollider>());
  Frames(1);
  EXPECT_FALSE(ball);
  EXPECT_FALSE(d->canDealDamage);
}

// ---------------------------------------------------------------- pixie kill

TEST_F(RelaysTest, ShotPixieFadesItsOwnMaterialAndGoesWithItsParentOnce) {
  PlayerCollisionDamage* d = Pixie(false);
  engine::Handle<GameObject> root = d->transform()->parent()->gameObject();
  std::string err;
  d->DropTemplate = {engine::TemplateRef::Get("BulletDrop", err)};
  engine::Handle<GameObject> b1 = Ball({0, 2, -1});
  engine::Handle<GameObject> b2 = Ball({0, 2, -1});
  d->OnTriggerEnter(b1->AddComponent<engine::SphereCollider>());
  Frames(3);
  d->OnTriggerEnter(b2->AddComponent<engine::SphereCollider>());  // a second ball on the dying pixie
  Frames(1);
  EXPECT_FALSE(b1);
  EXPECT_FALSE(b2);
  EXPECT_TRUE(d->m_animator->GetBool("WasShot"));
  EXPECT_EQ(engine::FindObjectsOfType<Pickup>().size(), 1u);  // dropped once
  EXPECT_LT(d->m_Material->color().a, 1.0f);
  EXPECT_FLOAT_EQ(material->color().a, 1.0f);  // the shared material does not fade
  Seconds(0.7f);  // 0.756 s after the first ball; the second ball's fade is nearly done too
  EXPECT_LT(d->m_Material->color().a, 0.05f);
  EXPECT_TRUE(root);  // removal waits 0.04 s more
  Seconds(0.05f);
  EXPECT_FALSE(root);
}

TEST_F(RelaysTest, DropsStandAlongTheRightAndHeartsAreTossedAwayFromTheBall) {
  PlayerCollisionDamage* d = Pixie(false);
  d->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // right is -z
  std::string err;
  auto heart = engine::TemplateRef::Get("HeartDrop", err);
  ASSERT_TRUE(heart) << err;
  d->DropTemplate = {heart, heart, heart};
  GameObject* ball = Ball({0, 2, -4});  // away from the ball: +z
  d->OnTriggerEnter(ball->AddComponent<engine::SphereCollider>());
  const auto drops = engine::FindObjectsOfType<Pickup>();
  ASSERT_EQ(drops.size(), 3u);
  const float along[] = {-0.25f, 0.25f, 0.75f};
  const float angle[] = {10, 30, 50};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Vector3 p = drops[i]->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, -along[i], 1e-4f);
    const Vector3 v = drops[i]->GetComponent<engine::Rigidbody>()->velocity();
    ASSERT_GT(v.magnitude(), 0.0f);
    // Rotating +z about up by a turns it toward +x: the yaw is atan2(x, z).
    EXPECT_NEAR(std::atan2(v.x, v.z) * 180.0f / 3.14159265f, angle[i], 0.01f);
  }
}

// ---------------------------------------------------------------- circling pixie

TEST_F(RelaysTest, CirclingPixieIsKnockedOutForTenSecondsAndReturnsAtPartOpacity) {
  PlayerCollisionDamage* d = Pixie(true);
  std::string err;
  d->DropTemplate = {engine::TemplateRef::Get("BulletDrop", err)};
  d->OnTriggerEnter(Ball({0, 2, -1})->AddComponent<engine::SphereCollider>());
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(enemy->deaths, 1);
  EXPECT_EQ(engine::FindObjectsOfType<Pickup>().size(), 1u);
  Seconds(9.9f);
  EXPECT_FALSE(collider->enabled());
  EXPECT_NEAR(d->m_Material->color().a, 0.0f, 1e-5f);
  Seconds(0.2f);
  EXPECT_TRUE(collider->enabled());
  EXPECT_FALSE(d->m_animator->GetBool("WasShot"));
  EXPECT_TRUE(d->m_animator->GetBool("ShouldRespawn"));
  Seconds(0.8f);
  EXPECT_NEAR(d->m_Material->color().a, PlayerCollisionDamage::kRespawnAlpha, 1e-5f);
  EXPECT_FALSE(d->transform()->parent()->gameObject()->isDestroyed());
  // Back again, the next hit drops again (the first drop may have timed out by now).
  EXPECT_FALSE(d->droppedItems);
  const size_t before = engine::FindObjectsOfType<Pickup>().size();
  d->OnTriggerEnter(Ball({0, 2, -1})->AddComponent<engine::SphereCollider>());
  EXPECT_EQ(engine::FindObjectsOfType<Pickup>().size(), before + 1);
  EXPECT_EQ(enemy->deaths, 2);
}

TEST_F(RelaysTest, CirclingPixieWithoutAFlyingPixieWarnsAndIgnoresTheBall) {
  PlayerCollisionDamage* d = Pixie(true, false);
  engine::Handle<GameObject> ball = Ball({0, 2, -1});
  d->OnTriggerEnter(ball->AddComponent<engine::SphereCollider>());
  d->OnTriggerEnter(ball->GetComponent<engine::SphereCollider>());
  Frames(1);
  EXPECT_TRUE(ball);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no FlyingPixie"), 1);
}

TEST_F(RelaysTest, ConsumerWithoutAnAnimatorWarnsAndStillDies) {
  engine::Handle<GameObject> go = GameObject::Create("Target");
  auto* d = go->AddComponent<PlayerCollisionDamage>();
  d->DestroyBallOnTrigger = true;
  d->OnTriggerEnter(Ball({0, 0, -1})->AddComponent<engine::SphereCollider>());
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "PlayerCollisionDamage \"Target\": no Animator"), 1);
  Seconds(0.85f);
  EXPECT_FALSE(go);
}

}  // namespace
}  // namespace game::test
