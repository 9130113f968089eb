// The ambush zombie from its real template on a small scene: the ambush
// attack (faced, never faced, teleport after the facing test), the jump
// attack (landing, hurt, shots in the air and during the swipe's wait, a
// teleport away, the player facing away), the kill with its ragdoll and
// removal rules, the fade on the zombie's own material, and what a template
// without its parts does.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/effects/CameraEffects.h"
#include "game/gameplay/enemies/AmbushZombie_AI.h"
#include "game/gameplay/enemies/ZombieRandomMaterial.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "tests/game/gameplay/support/RigFixture.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

// Runs a zombie made from the level's template against a rig standing at the origin, and reads the
// result from lives, balls, animator flags and whether the object still exists. A teleport is
// played by writing LastTeleport only: the rig stays where it is, so the tests can tell the
// zombie's reaction to a changed point from its reaction to a moved player. Hurt() compares with 3
// lives and Gone() follows the zombie made last, so tests that run several cases restore the state
// first.
class AmbushZombieTest : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    here = PointAt("Teleport_A", {0, 1.27f, 0});
    there = PointAt("Teleport_B", {10, 1.27f, 0});
    // The zombie remembers points, so the player needs one before the first zombie is made.
    TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>(here);
    pc->transform()->SetPosition({0, 1.27f, 0});
    Frames(2);
  }

  TeleportPoint* PointAt(const std::string& name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<TeleportPoint>();
  }

  /// A zombie from the level's template, facing the rig, told who the player is.
  AmbushZombie_AI* Make(Vector3 at) {
    std::string err;
    // Faces the origin, where the rig stands, with the height left out so the zombie stays
    // upright: at (0, 0, 4) it looks along (0, 0, -4). A position straight above or below the
    // origin would give no direction.
    GameObject* go = engine::Instantiate(engine::TemplateRef::Get("AmbushZombie", err), at,
                                         Quaternion::LookRotation(Vector3(-at.x, 0, -at.z)));
    EXPECT_NE(go, nullptr) << err;
    auto* z = go->GetComponent<AmbushZombie_AI>();
    z->SetPlayer(pc->transform());
    // Replaces the zombie watched before; from here on Gone() tells nothing about an earlier one.
    handle = go;
    return z;
  }

  /// Frames until pred holds or seconds pass; the seconds it took (or more).
  template <class F>
  float Until(F pred, float seconds) {
    // Tests before it steps, so a condition that already holds returns 0. Running out of time is
    // not reported as a failure, which is why callers check the condition again afterwards.
    float t = 0;
    while (!pred() && t < seconds) {
      Frames(1);
      t += engine::test::kFrame;
    }
    return t;
  }

  void Shoot(AmbushZombie_AI* z) {
    engine::Collision c;
    // Reports the hit straight to the zombie, with no ball and an empty collision, so a shot needs
    // no flight time and cannot miss.
    z->OnVulnerableSpotHit(nullptr, c);
  }

  engine::Rigidbody* BodyOf(AmbushZombie_AI* z) { return z->GetComponentInChildren<engine::Rigidbody>(); }
  void TurnRig(float yaw) { pc->transform()->SetRotation(Quaternion::Euler(0, yaw, 0)); }
  bool Gone() const { return !handle; }
  bool Hurt() const { return ds->Lives != 3; }

  TeleportPoint* here = nullptr;
  TeleportPoint* there = nullptr;
  engine::Handle<GameObject> handle;
};

// ---------------------------------------------------------------- ambush attack

TEST_F(AmbushZombieTest, FacedAmbushSwipesOnceWithFlashAndShakeAndLeapsAwayFor2Point75Seconds) {
  AmbushZombie_AI* z = Make({0, 0, 4});
  z->AttackNearby(pc->transform());
  EXPECT_TRUE(z->m_animator->GetBool("PlayerInRange"));
  const float t = Until([&] { return Hurt(); }, 10.0f);
  EXPECT_GT(t, 1.5f);  // the rise and the roar come first
  EXPECT_LT(t, 4.0f);
  EXPECT_EQ(ds->Lives, 2);
  EXPECT_EQ(ds->Balls, 22);
  EXPECT_TRUE(CameraEffects::Instance.get()->isPlaying(CamEffect::Damage));
  EXPECT_TRUE(pc->slap);
  Until([&] { return z->jumping; }, 5.0f);
  ASSERT_TRUE(z->jumping);
  EXPECT_FALSE(z->SpawnFX->activeSelf());
  const float leap = Until([&] { return Gone(); }, 5.0f);
  // Two frames of margin, since both the start and the end of the leap are only seen on whole
  // frames.
  EXPECT_NEAR(leap, AmbushZombie_AI::kLeapSeconds, 2.0f / 72.0f);
  EXPECT_EQ(ds->Lives, 2);  // exactly once
  EXPECT_EQ(ds->Balls, 22);
}

// Covers both ways out of an ambush. A player who looks away sends the zombie into its idle and
// then its jump; one who faces it starts the swipe, but a changed point before the hit cancels the
// damage. Either way the zombie still leaps off and is removed.
TEST_F(AmbushZombieTest, LeavingWhileUnfacedOrAfterTheFacingTestNeverHurts) {
  struct Case {
    const char* name;
    float rigYaw;   // 180: the player looks away
    float leaveAt;  // seconds after creation
    bool swipes;
  };
  for (const Case& k :
       {Case{"looks away, then teleports", 180, 5.0f, false}, Case{"faced, teleports before the hit", 0, 2.2f, true}}) {
    SCOPED_TRACE(k.name);
    // The second case starts from the same lives, balls and point; the first one left the player's
    // point at the far one.
    ds->Lives = 3;
    ds->Balls = 25;
    TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>(here);
    TurnRig(k.rigYaw);
    AmbushZombie_AI* z = Make(k.rigYaw == 0 ? Vector3(0, 0, 4) : Vector3(0, 0, 4));
    z->AttackNearby(pc->transform());
    Seconds(k.leaveAt);
    // Checked before the teleport, so it proves that the facing test had already been decided when
    // the player left.
    EXPECT_EQ(z->m_animator->GetBool("ShouldIdle"), !k.swipes);
    TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>(there);
    Until([&] { return z->jumping; }, 6.0f);
    EXPECT_TRUE(z->jumping);
    EXPECT_EQ(z->m_animator->GetBool("SwipePlayer"), k.swipes);
    EXPECT_EQ(z->m_animator->GetBool("ShouldJump"), !k.swipes);
    EXPECT_FALSE(z->canHit);
    Until([&] { return Gone(); }, 4.0f);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(ds->Lives, 3);
    EXPECT_EQ(ds->Balls, 25);
  }
}

// ---------------------------------------------------------------- the kill

TEST_F(AmbushZombieTest, ShotWhileRisingCountsGoesLimpAndStaysUntilTheNextPoint) {
  ds->BadGuysRemaining = 80;
  ds->AmbushZombieBonus = 0;
  AmbushZombie_AI* z = Make({0, 0, 4});
  z->AttackNearby(pc->transform());
  Seconds(0.5f);
  ASSERT_TRUE(z->m_animator->GetCurrentStateInfo(0).IsName("Spawn02"));
  Shoot(z);
  Shoot(z);  // a second ball on a dead zombie changes nothing
  // One ambush zombie counts as three: 80 becomes 77 and the bonus 3. If the second ball counted
  // too, this would be 74 and 6.
  EXPECT_EQ(ds->BadGuysRemaining, 77);
  EXPECT_EQ(ds->AmbushZombieBonus, 3);
  EXPECT_TRUE(z->m_animator->GetBool("WasShot"));
  EXPECT_TRUE(z->OnDeathParticle->isPlaying());
  Seconds(1.5f);
  // The body is still driven by the animation at 1.5 s and is free at 1.65 s, which brackets the
  // 1.6 s delay.
  EXPECT_TRUE(BodyOf(z)->isKinematic());
  Seconds(0.15f);
  EXPECT_FALSE(BodyOf(z)->isKinematic());  // limp 1.6 s after the shot
  EXPECT_FALSE(z->m_animator->enabled());
  // A dead zombie does not leave by itself: time alone neither removes it nor lets it finish its
  // attack.
  Seconds(6.0f);
  EXPECT_FALSE(Gone());
  EXPECT_FALSE(Hurt());
  EXPECT_FALSE(z->jumping);
  TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>(there);
  // The body goes about 0.4 s after the player's point changes: still there at 0.38 s, gone at
  // 0.42 s.
  Seconds(0.38f);
  EXPECT_FALSE(Gone());
  Seconds(0.04f);
  EXPECT_TRUE(Gone());
}

// A body is kept at the point where the zombie was shot and also at the point where it was
// created; only a third point removes it. Forgetting the creation point would make the body vanish
// as the player steps back.
TEST_F(AmbushZombieTest, ATrapZombieShotAtTheTrapStaysWhileThePlayerGoesBackToThePointItCameFrom) {
  AmbushZombie_AI* z = Make({0, 0, 6});  // created while the player still stood on here
  z->Jump();
  // Stands at the same position as the first point, so the two can only be told apart as objects,
  // not by distance.
  TeleportPoint* trap = PointAt("Teleport_Trap", {0, 1.27f, 0});
  TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>(trap);
  Seconds(0.5f);
  Shoot(z);
  EXPECT_EQ(z->lastAliveSpot.get(), trap);
  TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>(here);  // the point of its creation
  Seconds(1.0f);
  EXPECT_FALSE(Gone());
  TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>(there);
  Seconds(0.45f);
  EXPECT_TRUE(Gone());
}

// ---------------------------------------------------------------- jump attack

TEST_F(AmbushZombieTest, JumpAttackLandsOnItsPointHurtsOnceAndLeaps) {
  struct Case {
    const char* name;
    float rigYaw;
    bool teleportAway;
  };
  // Facing away, the landing point is 1 m from the rig and 1.27 m below it:
  // only a level turn test lets the zombie stop turning there.
  for (const Case& k :
       {Case{"facing it", 180, false}, Case{"facing away", 0, false}, Case{"teleported away meanwhile", 180, true}}) {
    SCOPED_TRACE(k.name);
    ds->Lives = 3;
    ds->Balls = 25;
    TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>(here);
    TurnRig(k.rigYaw);
    AmbushZombie_AI* z = Make({0, 0, -8});
    z->Jump();
    const Vector3 rigPos = pc->transform()->position();
    // Two metres back towards the zombie plus one along the rig's forward. A rig facing the zombie
    // looks along -z and gives z = -3; facing away it gives z = -1.
    Vector3 land = rigPos - z->transform()->forward() * 2.0f + pc->transform()->forward();
    land.y = 0;
    Seconds(1.0f);
    if (k.teleportAway) TeleportPoint::LastTeleport = engine::Handle<TeleportPoint>(there);
    // Both are needed: the flag says the zombie is coming down, the distance that it has arrived.
    Until(
        [&] {
          return z->m_animator->GetBool("NearGround") && Vector3::Distance(z->transform()->position(), land) < 0.01f;
        },
        4.0f);
    EXPECT_LT(Vector3::Distance(z->transform()->position(), land), 0.01f);
    Until([&] { return Hurt(); }, 8.0f);
    EXPECT_EQ(ds->Lives, 2);
    EXPECT_EQ(ds->Balls, 22);
    Until([&] { return Gone(); }, 3.0f);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(ds->Lives, 2);
  }
}

// Where the shot falls decides the outcome. In the air it kills, the body comes down and stays,
// and nobody is hurt; once the swipe has been set, the hit and the leap go on to the end.
TEST_F(AmbushZombieTest, JumpAttackShotInTheAirStaysButAShotDuringTheSwipesWaitStillHurts) {
  TurnRig(180);
  AmbushZombie_AI* z = Make({0, 0, -8});
  z->Jump();
  Seconds(1.6f);  // in the air
  Shoot(z);
  Seconds(6.0f);
  EXPECT_FALSE(Gone());
  EXPECT_FALSE(Hurt());
  EXPECT_TRUE(z->m_animator->GetBool("NearGround"));
  EXPECT_FALSE(z->jumping);

  // The first body is still lying there, since the player's point has not changed. Only the new
  // zombie is followed from here.
  AmbushZombie_AI* late = Make({0, 0, -8});
  late->Jump();
  Until([&] { return late->m_animator->GetBool("SwipePlayer"); }, 10.0f);
  ASSERT_TRUE(late->m_animator->GetBool("SwipePlayer"));
  Shoot(late);
  Until([&] { return Hurt(); }, 3.0f);
  EXPECT_EQ(ds->Lives, 2);
  Until([&] { return Gone(); }, 3.0f);
  EXPECT_TRUE(Gone());  // it leapt away
  EXPECT_EQ(ds->Lives, 2);
}

TEST_F(AmbushZombieTest, JumpWithoutAPlayerDoesNothing) {
  AmbushZombie_AI* z = Make({0, 0, -8});
  // Taken away again after Make has set it, so Jump finds no target and must leave both the
  // animator and the position alone.
  z->m_player = nullptr;
  z->Jump();
  Seconds(5.0f);
  EXPECT_FALSE(Gone());
  EXPECT_FALSE(z->m_animator->GetBool("PlayerInRange"));
  EXPECT_EQ(z->transform()->position(), Vector3(0, 0, -8));
}

// ---------------------------------------------------------------- materials and missing parts

TEST_F(AmbushZombieTest, TheLeapFadesTheZombiesOwnMaterialOnly) {
  AmbushZombie_AI* z = Make({0, 0, 4});
  // Taken before the fade, so it is the material other zombies would share. Fading that one would
  // make them transparent as well.
  auto shared = z->m_renderer->sharedMaterial();
  z->AttackNearby(pc->transform());
  Until([&] { return z->currentlyFading; }, 10.0f);
  ASSERT_TRUE(z->currentlyFading);
  Seconds(0.3f);
  EXPECT_LT(z->m_renderer->material()->color().a, 0.6f);
  EXPECT_FLOAT_EQ(shared->color().a, 1.0f);
}

// Missing parts are gathered into one warning instead of one each, and the attack afterwards must
// add no further warning.
TEST_F(AmbushZombieTest, ATemplateWithoutItsPartsWarnsOnceAndStillRunsItsAttack) {
  // Built inactive, so the components look for their parts only after all of them, and the
  // material, have been added.
  GameObject* go = MakeInactive("BareZombie");
  go->transform()->SetPosition({0, 0, 4});
  auto* z = go->AddComponent<AmbushZombie_AI>();
  auto* rm = go->AddComponent<ZombieRandomMaterial>();
  auto* r = go->AddComponent<engine::render::MeshRenderer>();
  auto own = std::make_shared<engine::render::Material>();
  r->SetSharedMaterial(own);
  go->SetActive(true);
  (void)rm;
  EXPECT_EQ(r->sharedMaterial(), own);  // an empty list keeps the material
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "ZombieRandomMaterial \"BareZombie\": randomMaterials is empty"), 1);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning,
                       "AmbushZombie_AI \"BareZombie\": no animator, SpawnFX, OnDeathParticle; skipped"),
            1);
  handle = go;
  z->SetPlayer(pc->transform());
  z->AttackNearby(pc->transform());
  Shoot(z);  // no particle to play: nothing breaks
  // The shot killed it; setting it alive again lets the attack run on through the steps that would
  // use the missing parts.
  z->isAlive = true;
  Until([&] { return Gone(); }, 5.0f);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "AmbushZombie_AI"), 1);
}

TEST_F(AmbushZombieTest, RandomMaterialPicksAnEntryOfItsList) {
  AmbushZombie_AI* z = Make({0, 0, 4});
  auto* rm = z->GetComponentInChildren<ZombieRandomMaterial>();
  ASSERT_NE(rm, nullptr);
  ASSERT_EQ(rm->randomMaterials.size(), 3u);
  auto m = rm->GetComponent<engine::render::Renderer>()->sharedMaterial();
  // The pick is random, so any of the three entries is right; a material from outside the list is
  // what fails.
  EXPECT_TRUE(m == rm->randomMaterials[0] || m == rm->randomMaterials[1] || m == rm->randomMaterials[2]);
}

}  // namespace
}  // namespace game::test
