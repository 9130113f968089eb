// Pickups on small scenes: collection by a ball contact for each of the four
// kinds (counts, sounds, what stays and what goes), the bounce on every
// contact, the tutorial heart count, the dropped pickup's blink and removal
// (from the real drop templates), the toss, and the level reset's re-arming.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/pickups/Pickup.h"
#include "game/gameplay/props/AutoRotate.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "game/gameplay/towers/UndoSystem.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

enum class Kind { PlacedBall, PlacedHeart, DroppedBall, DroppedHeart };

const char* Name(Kind k) {
  switch (k) {
    case Kind::PlacedBall:
      return "placed ball";
    case Kind::PlacedHeart:
      return "placed heart";
    case Kind::DroppedBall:
      return "dropped ball";
    case Kind::DroppedHeart:
      return "dropped heart";
  }
  return "?";
}

std::string ClipName(SFX_Type t) { return "clip" + std::to_string(static_cast<int>(t)); }

class PickupTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    BuildRig();
    pc->transform()->SetPosition({40, 0, 40});  // the rig's body away from the pickups
    ds = MakeState();
    ballsFx = Effect("BallsScoreFX");
    livesFx = Effect("LivesUpFX");
    ball = engine::GameObject::Create("Ball");
    ball->SetTag("Ball");
    ball->transform()->SetPosition({20, 20, 20});
    ball->AddComponent<engine::SphereCollider>();
    floor = engine::GameObject::Create("Ground");
    floor->SetTag("BallReseter");
    floor->transform()->SetPosition({-20, -20, -20});
    floor->AddComponent<engine::BoxCollider>();
  }
  static engine::render::ParticleSystem* Effect(const char* name) {
    auto* ps = engine::GameObject::Create(name)->AddComponent<engine::render::ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->Stop();
    return ps;
  }
  /// A placed pickup as the level has them: kinematic body, two colliders, its own renderer,
  /// the spin, a death effect and a glitter object.
  Pickup* Placed(bool heart, Vector3 at = {0, 1, 3}) {
    engine::GameObject* go = MakeInactive(heart ? "HeartPickup" : "BulletPickup");
    go->transform()->SetPosition(at);
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    go->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    go->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::render::Material>());
    go->AddComponent<AutoRotate>();
    engine::GameObject* death = engine::GameObject::Create("DeathFX", go->transform());
    auto* deathFx = death->AddComponent<engine::render::ParticleSystem>();
    deathFx->main.playOnAwake = false;
    engine::GameObject* glitter = engine::GameObject::Create("Glitter", go->transform());
    auto* p = go->AddComponent<Pickup>();
    p->IsHeart = heart;
    p->IsMapHeart = heart;
    p->OnDeathParticle = deathFx;
    p->GlitterFX = glitter;
    go->SetActive(true);
    return p;
  }
  /// A drop from the level's own templates.
  static Pickup* Dropped(bool heart, Vector3 at = {0, 1, 3}) {
    std::string err;
    engine::GameObject* go =
        engine::Instantiate(engine::TemplateRef::Get(heart ? "HeartDrop" : "BulletDrop", err), at, {});
    EXPECT_NE(go, nullptr) << err;
    auto* p = go ? go->GetComponent<Pickup>() : nullptr;
    if (p) p->m_rigidBody->SetUseGravity(false);  // stays where the test put it
    return p;
  }
  Pickup* Make(Kind k) {
    switch (k) {
      case Kind::PlacedBall:
        return Placed(false);
      case Kind::PlacedHeart:
        return Placed(true);
      case Kind::DroppedBall:
        return Dropped(false);
      case Kind::DroppedHeart:
        return Dropped(true);
    }
    return nullptr;
  }
  static engine::Collision Hit(engine::GameObject* other) {
    engine::Collision c;
    c.gameObject = other;
    c.collider = other->GetComponent<engine::Collider>();
    c.transform = other->transform();
    return c;
  }
  /// Volumes of the one-shots of a clip made so far (and not yet swept).
  static std::vector<float> Volumes(SFX_Type t) {
    std::vector<float> out;
    for (auto* go : engine::World::Current().allObjects())
      if (go->name() == "AudioInstance" && !go->isDestroyed())
        if (auto* src = go->GetComponent<engine::AudioSource>(); src && src->clip && src->clip->name() == ClipName(t))
          out.push_back(src->volume);
    return out;
  }
  static int Count(SFX_Type t) { return static_cast<int>(Volumes(t).size()); }

  DataStorage* ds = nullptr;
  engine::render::ParticleSystem* ballsFx = nullptr;
  engine::render::ParticleSystem* livesFx = nullptr;
  engine::GameObject* ball = nullptr;
  engine::GameObject* floor = nullptr;
};

TEST_F(PickupTest, ABallCollectsEachKind) {
  struct Case {
    Kind kind;
    int balls, lives;
    int ballsAfter, livesAfter;
    bool collected;
  };
  const Case cases[] = {
      {Kind::PlacedBall, 0, 3, 6, 3, true},
      {Kind::PlacedBall, 10, 3, 16, 3, true},
      // During the last ball's grace the count stands at -1 (lower after a swipe):
      // the six go onto a count brought up to 0.
      {Kind::PlacedBall, -1, 3, 6, 3, true},
      {Kind::PlacedBall, -4, 3, 6, 3, true},
      {Kind::DroppedBall, -1, 3, 6, 3, true},
      {Kind::DroppedBall, 2, 3, 8, 3, true},
      {Kind::PlacedHeart, 10, 4, 10, 5, true},
      {Kind::PlacedHeart, 10, 5, 10, 5, false},
      {Kind::PlacedHeart, 10, 7, 10, 7, false},
      {Kind::DroppedHeart, 10, 1, 10, 2, true},
      {Kind::DroppedHeart, 10, 5, 10, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.kind)) + " at " + std::to_string(c.balls) + " balls, " + std::to_string(c.lives) +
                 " lives");
    ds->Balls = c.balls;
    ds->Lives = c.lives;
    Pickup* p = Make(c.kind);
    ASSERT_NE(p, nullptr);
    const engine::Handle<engine::GameObject> go(p->gameObject());
    Frames(1);
    const bool heart = c.kind == Kind::PlacedHeart || c.kind == Kind::DroppedHeart;
    p->OnCollisionEnter(Hit(ball));
    EXPECT_EQ(ds->Balls, c.ballsAfter);
    EXPECT_EQ(ds->Lives, c.livesAfter);
    EXPECT_EQ(p->m_pickedUp, c.collected);
    EXPECT_EQ(Count(SFX_Type::SFX_Bounce_Pickup), 1);
    EXPECT_EQ(Count(SFX_Type::SFX_Pickup), c.collected ? 1 : 0);
    EXPECT_EQ(p->renderer->enabled(), !c.collected);
    EXPECT_EQ(p->collider->enabled(), !c.collected);
    if (c.collected) {
      for (auto* col : p->gameObject()->GetComponents<engine::Collider>()) EXPECT_FALSE(col->enabled());
      EXPECT_TRUE(p->OnDeathParticle->isPlaying());
      EXPECT_EQ(heart ? livesFx->isPlaying() : ballsFx->isPlaying(), true);
    }
    // The second sound of a collection comes a second later, at the rig.
    Seconds(1.0f);
    Frames(1);
    const SFX_Type later = heart ? SFX_Type::SFX_Life_Pickup : SFX_Type::SFX_Bullet_Pickup;
    EXPECT_EQ(Count(later), c.collected ? 1 : 0);
    const bool dropped = c.kind == Kind::DroppedBall || c.kind == Kind::DroppedHeart;
    // A collected drop is gone 0.5 s after its collection (long since, here); a placed one stays, hidden.
    EXPECT_EQ(go.get() == nullptr, dropped && c.collected);
    if (go.get()) world->DestroyImmediate(go.get());
    livesFx->Stop(true, engine::render::ParticleSystemStopBehavior::StopEmittingAndClear);
    ballsFx->Stop(true, engine::render::ParticleSystemStopBehavior::StopEmittingAndClear);
    Seconds(0.5f);  // the one-shots end and are swept
  }
}

TEST_F(PickupTest, APlacedPickupHidesItsGlitterAndComesBackWithTheLevelReset) {
  Pickup* p = Placed(false);
  engine::GameObject* root = MakeInactive("Towers");
  root->AddComponent<UndoSystem>();
  auto* handler = root->AddComponent<NestedTowerHandler>();
  root->SetActive(true);
  ASSERT_EQ(handler->Quarters.size(), 1u);
  Frames(1);
  ds->Balls = 0;
  p->OnCollisionEnter(Hit(ball));
  ASSERT_TRUE(p->m_pickedUp);
  EXPECT_FALSE(p->GlitterFX->activeSelf());
  // A second ball on the collected pickup bounces and gives nothing.
  p->OnCollisionEnter(Hit(ball));
  EXPECT_EQ(ds->Balls, 6);

  handler->ResetBlockPositions(true);
  EXPECT_FALSE(p->m_pickedUp);
  EXPECT_TRUE(p->renderer->enabled());
  EXPECT_TRUE(p->GlitterFX->activeSelf());
  // Only its first collider comes back: the one it took when it woke.
  const auto colliders = p->gameObject()->GetComponents<engine::Collider>();
  ASSERT_EQ(colliders.size(), 2u);
  EXPECT_TRUE(colliders[0]->enabled());
  EXPECT_FALSE(colliders[1]->enabled());
  ds->Balls = 3;
  p->OnCollisionEnter(Hit(ball));
  EXPECT_EQ(ds->Balls, 9);
}

TEST_F(PickupTest, EveryContactBouncesLouderOnTheResetFloorAndOnlyABallCollects) {
  Pickup* heart = Placed(true);
  Frames(1);
  ds->Lives = 2;
  engine::GameObject* block = engine::GameObject::Create("Cube");
  block->AddComponent<engine::BoxCollider>();
  heart->OnCollisionEnter(Hit(block));
  heart->OnCollisionEnter(Hit(floor));
  EXPECT_EQ(ds->Lives, 2);
  EXPECT_FALSE(heart->m_pickedUp);
  heart->OnCollisionEnter(Hit(ball));
  heart->OnCollisionEnter(Hit(floor));  // collected: still a bounce
  EXPECT_EQ(ds->Lives, 3);
  EXPECT_EQ(Volumes(SFX_Type::SFX_Bounce_Pickup), (std::vector<float>{0.4f, 0.55f, 0.4f, 0.55f}));
}

TEST_F(PickupTest, OnlyATutorialHeartRaisesTheTutorialCount) {
  struct Case {
    bool heart, tutorial;
    int count;
  };
  const Case cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
  for (const Case& c : cases) {
    ds->TutHeartCount = 0;
    ds->Lives = 3;
    Pickup* p = Dropped(c.heart);
    p->IsTutorial = c.tutorial;
    p->OnCollisionEnter(Hit(ball));
    EXPECT_TRUE(p->m_pickedUp);
    EXPECT_EQ(ds->TutHeartCount, c.count) << c.heart << c.tutorial;
    world->DestroyImmediate(p->gameObject());
  }
}

TEST_F(PickupTest, AnUncollectedDropBlinksFromSixSecondsAndIsGoneAfterEightAndAHalf) {
  Pickup* p = Dropped(true);
  engine::Handle<engine::GameObject> go(p->gameObject());
  engine::render::Renderer* r = p->renderer.get();
  std::string err;
  const auto shared = engine::Assets::Load<engine::render::Material>("materials/HeartDrop.json", err);
  ASSERT_NE(shared, nullptr) << err;
  struct Sample {
    float at;  // seconds since the drop was made
    float alpha;
  };
  // Armed to 6 s; then to 0.5, back to 1, to 0.25, back to 1, half a second each; out by 8.5 s.
  const Sample samples[] = {{5.9f, 1.0f},  {6.25f, 0.75f}, {6.5f, 0.5f},  {7.0f, 1.0f},
                            {7.5f, 0.25f}, {8.0f, 1.0f},   {8.25f, 0.5f}, {8.5f, 0.0f}};
  int frame = 0;
  for (const Sample& s : samples) {
    const int due = static_cast<int>(std::lround(s.at * 72.0f));
    Frames(due - frame);
    frame = due;
    ASSERT_NE(go.get(), nullptr) << s.at;
    EXPECT_NEAR(r->sharedMaterials()[0]->color().a, s.alpha, 0.03f) << s.at;
  }
  EXPECT_TRUE(p->TimedOutFX->isPlaying());
  EXPECT_NE(r->sharedMaterials()[0], shared);
  Frames(3);  // 0.04 s later
  EXPECT_EQ(go.get(), nullptr);
  // The drop blinked its renderer's own copy: the template's shared material never changed.
  EXPECT_EQ(shared->color().a, 1.0f);
}

TEST_F(PickupTest, ATutorialDropStaysFadedOut) {
  Pickup* p = Dropped(false);
  p->IsTutorial = true;
  engine::Handle<engine::GameObject> go(p->gameObject());
  Seconds(9.0f);
  ASSERT_NE(go.get(), nullptr);
  EXPECT_NEAR(p->renderer->sharedMaterials()[0]->color().a, 0.0f, 1e-4f);
  EXPECT_FALSE(p->m_pickedUp);
}

TEST_F(PickupTest, AddVelocityTossesTheDrop) {
  Pickup* p = Dropped(true);
  p->AddVelocity({0, 0.6f, 0.8f});
  const Vector3 v = p->m_rigidBody->velocity();
  EXPECT_NEAR(v.y, 0.6f * 3.7f, 1e-4f);
  EXPECT_NEAR(v.z, 0.8f * 3.7f, 1e-4f);
}

TEST_F(PickupTest, TheSpinEasesTowardItsSpeedAndHeartsSpinFaster) {
  Pickup* b = Placed(false);
  Pickup* h = Placed(true, {2, 1, 3});
  Frames(1);
  // From its authored 5: at 1/72 s since the start the step allowed is tiny; a second later it is not.
  EXPECT_LT(b->autoRotate->Speed, 5.1f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(b->autoRotate->Speed, 20.0f);
  EXPECT_FLOAT_EQ(h->autoRotate->Speed, 40.0f);
}

TEST_F(PickupTest, ADropHoldsAnEndingHandlerForItsLifetime) {
  const int before = TeleportWinObserver::OnEndingDestroyManagement->Count();
  Pickup* d = Dropped(false);
  Placed(false);
  EXPECT_EQ(TeleportWinObserver::OnEndingDestroyManagement->Count(), before + 1);
  world->DestroyImmediate(d->gameObject());
  EXPECT_EQ(TeleportWinObserver::OnEndingDestroyManagement->Count(), before);
}

}  // namespace
}  // namespace game::test
