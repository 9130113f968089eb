/*
 * Sorts trigger contacts by tag and flags: the player may lose health to a giant, and a ball is
 * consumed and sets off the enemy's reactions. HitByBall runs these in order, and routines carry
 * what lasts longer: WaitForDeath ends by destroying the enemy, PixieRespawner by bringing it
 * back. Both fade m_Material, which OnCreate must have taken before.
 */
#include "game/gameplay/enemies/PlayerCollisionDamage.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/enemies/IVulnerableOwner.h"
#include "game/gameplay/pickups/Pickup.h"

namespace game {

using engine::Vector3;

void PlayerCollisionDamage::Reflect(engine::TypeBuilder<PlayerCollisionDamage>& t) {
  t.Field("OnDeathParticle", &PlayerCollisionDamage::OnDeathParticle)
      .Field("RespawnParticle", &PlayerCollisionDamage::RespawnParticle)
      .Field("IsGiantZombie", &PlayerCollisionDamage::IsGiantZombie)
      .Field("IsPixie", &PlayerCollisionDamage::IsPixie)
      .Field("IsCirclingPixie", &PlayerCollisionDamage::IsCirclingPixie)
      .Field("CirclingCollider", &PlayerCollisionDamage::CirclingCollider)
      .Field("destroySelfOnHit", &PlayerCollisionDamage::destroySelfOnHit)
      .Field("DestroyBallOnTrigger", &PlayerCollisionDamage::DestroyBallOnTrigger)
      .Field("DropTemplate", &PlayerCollisionDamage::DropTemplate)
      .Field("shutOffAfterHit", &PlayerCollisionDamage::shutOffAfterHit)
      .Field("canDealDamage", &PlayerCollisionDamage::canDealDamage)
      .Field("droppedItems", &PlayerCollisionDamage::droppedItems);
}

// ---------------------------------------------------------------- lifecycle

void PlayerCollisionDamage::OnCreate() {
  // The own copy: pixie materials are shared by every pixie of the level.
  engine::render::Renderer* r = GetComponentInChildren<engine::render::Renderer>();
  // The shared material is tested first, so a renderer without one passes the search on to a
  // skinned renderer. If neither has one, m_Material stays null and FadeTo warns.
  if (r && r->sharedMaterial())
    m_Material = r->material();
  else if (auto* s = GetComponentInChildren<engine::render::SkinnedMeshRenderer>(); s && s->sharedMaterial())
    m_Material = s->material();
  // Taken here for every relay, not only pixies: a component that consumes
  // balls without being a pixie would otherwise have none when a ball comes.
  m_animator = GetComponent<engine::anim::Animator>();
}

void PlayerCollisionDamage::OnStart() {
  if (auto* pc = engine::FindObjectOfType<PlayerController>()) playercontroller = pc->transform();
}

void PlayerCollisionDamage::Warn(const std::string& what) {
  // Messages are compared by their whole text, so a repeated one is logged once per component,
  // while empty DropTemplate slots 0 and 1 are each reported.
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  warned_.push_back(what);
  engine::Log::Warning("PlayerCollisionDamage \"" + gameObject()->name() + "\": " + what);
}

void PlayerCollisionDamage::PlayIfSet(const engine::Handle<engine::render::ParticleSystem>& ps) {
  if (engine::render::ParticleSystem* p = ps.get()) p->Play();
}

void PlayerCollisionDamage::SetAnimatorBool(const char* name, bool value) {
  if (engine::anim::Animator* a = m_animator.get())
    a->SetBool(name, value);
  else
    Warn("no Animator on its object; \"" + std::string(name) + "\" is not set");
}

// ---------------------------------------------------------------- contacts

void PlayerCollisionDamage::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  if (go->CompareTag("Player") && IsGiantZombie && canDealDamage) {
    // A dead giant's trigger does not hurt: its controller says so from above.
    IEnemyAlive* life = GetComponentInParent<IEnemyAlive>();
    // The state is read at the moment of contact, so a giant killed while the player stands in the
    // trigger does not hurt on the next entry.
    if (!life || life->IsEnemyAlive())
      if (DataStorage* ds = DataStorage::instance.get().get()) ds->DamagePlayer(1, 3, true, true, true);
  }
  // Independent of the branch above: canDealDamage has no say here, so balls are still consumed
  // after shutOffAfterHit has cleared it.
  if (!DestroyBallOnTrigger || !go->CompareTag("Ball")) return;
  HitByBall(other);
}

void PlayerCollisionDamage::HitByBall(engine::Collider* ball) {
  // Tested before anything changes, so an ignored ball is not destroyed and the enemy keeps its
  // flags.
  if (IsCirclingPixie && !GetComponentInParent<IKnockoutPixie>()) {
    Warn("IsCirclingPixie is set but no FlyingPixie is among its parents; balls are ignored");
    return;
  }
  if (shutOffAfterHit) canDealDamage = false;
  // A circling pixie needs this flag off, although it is on by default: WaitForDeath would
  // otherwise destroy the pixie long before its 10 s knock-out is over.
  if (destroySelfOnHit) {
    SetAnimatorBool("WasShot", true);
    StartRoutine(WaitForDeath());
  }
  // Read before the ball is destroyed, because Drop needs the position for the direction of the
  // toss.
  const Vector3 ballPosition = ball->transform()->position();
  engine::Destroy(ball->gameObject());
  Drop(ballPosition);
  if (IsCirclingPixie) StartRoutine(PixieRespawner());
}

// Drops stand at -0.25, +0.25, +0.75 ... along the enemy's right; hearts are
// tossed away from the ball, 10, 30, 50 ... degrees about the vertical.
void PlayerCollisionDamage::Drop(Vector3 ballPosition) {
  // Further balls in the same life drop nothing; PixieRespawner clears droppedItems to open the
  // next life.
  if (DropTemplate.empty() || droppedItems) return;
  droppedItems = true;
  const Vector3 at = transform()->position();
  const Vector3 right = transform()->right();
  const Vector3 away = (at - ballPosition).normalized();
  for (size_t i = 0; i < DropTemplate.size(); ++i) {
    // The index is cast to int before the subtraction, as an unsigned 0 - 1 would wrap round
    // instead of giving -1 and thus -0.25.
    const float k = static_cast<float>(2 * static_cast<int>(i) - 1) * 0.25f;
    // An empty slot keeps its place: with slot 0 unset, slot 1 still lands at +0.25 and its heart
    // still turns by 30 degrees.
    if (!DropTemplate[i]) {
      Warn("DropTemplate[" + std::to_string(i) + "] is not set; nothing is dropped there");
      continue;
    }
    engine::GameObject* drop = engine::Instantiate(DropTemplate[i], at + right * k, engine::Quaternion::identity());
    if (!drop) continue;
    Pickup* p = drop->GetComponent<Pickup>();
    if (p && p->IsHeart)
      p->AddVelocity(engine::Quaternion::AngleAxis(10.0f + 20.0f * static_cast<float>(i), Vector3::up()) * away);
  }
}

// ---------------------------------------------------------------- routines

engine::Routine PlayerCollisionDamage::WaitForDeath() {
  PlayIfSet(OnDeathParticle);
  // The fade runs as a routine of its own beside this one, so the wait below must last as long as
  // the fade.
  StartRoutine(FadeTo(m_Material, 0.0f, kFadeSeconds));
  co_await engine::WaitForSeconds(kFadeSeconds);
  engine::Transform* parent = transform()->parent();
  // A pixie goes together with its parent; without a parent, or for another enemy, only the
  // component's own object goes. Removal comes about 0.79 s after the hit: 0.75 s of fade and 0.04
  // s of delay.
  engine::GameObject* gone = IsPixie && parent ? parent->gameObject() : gameObject();
  engine::Destroy(gone, kRemoveDelay);
}

engine::Routine PlayerCollisionDamage::PixieRespawner() {
  PlayIfSet(OnDeathParticle);
  StartRoutine(FadeTo(m_Material, 0.0f, kFadeSeconds));
  // Off for the whole knock-out and switched on again below, just before the fade back in starts.
  if (engine::Collider* c = CirclingCollider.get()) c->SetEnabled(false);
  if (IKnockoutPixie* pixie = GetComponentInParent<IKnockoutPixie>()) pixie->OnDeath();
  co_await engine::WaitForSeconds(kKnockoutSeconds);
  droppedItems = false;
  SetAnimatorBool("WasShot", false);
  SetAnimatorBool("ShouldRespawn", true);
  PlayIfSet(RespawnParticle);
  if (engine::Collider* c = CirclingCollider.get()) c->SetEnabled(true);
  StartRoutine(FadeTo(m_Material, kRespawnAlpha, kFadeSeconds));
}

// The material is taken by value: the suspended routine holds its own share, so the material
// outlives the caller's pointer while the fade runs.
engine::Routine PlayerCollisionDamage::FadeTo(std::shared_ptr<engine::render::Material> m, float alpha,
                                              float duration) {
  if (!m) {
    Warn("no renderer with a material on it or its children; nothing fades");
    co_return;
  }
  // Read once, so the fade runs evenly from the opacity found at its start, whatever that is.
  const float a0 = m->color().a;
  float t = 0.0f;
  while (t < duration) {
    t += engine::Time::DeltaTime();
    // The colour is read afresh in each pass, so only the opacity is overwritten and a tint set
    // meanwhile survives.
    engine::Color c = m->color();
    // From 1 to 0 over 0.75 s, t = 0.375 gives 0.5; from 0 to 0.65 it gives 0.325. The clamp makes
    // the last step, say t = 0.76, land on the target instead of beyond it.
    c.a = a0 + (alpha - a0) * engine::Mathf::Clamp01(t / duration);
    m->SetColor(c);
    co_await engine::NextFrame();
  }
}

}  // namespace game
