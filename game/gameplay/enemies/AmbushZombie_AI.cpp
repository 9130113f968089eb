/*
 * Scripts the zombie's two attacks as coroutines that wait on animator states, while OnUpdate
 * samples the animator, turns the body and watches for a change of teleport point. SetPlayer has
 * to come before either attack, since both steer by m_player. A hit on the vulnerable spot marks
 * the zombie dead and starts the ragdoll delay; the ambush attack is then stopped from outside by
 * HandlePerFrameChecks, while the jump attack looks at isAlive itself at two points. An attack
 * that runs to its end destroys the object, and a dead zombie is removed through Die.
 */
#include "game/gameplay/enemies/AmbushZombie_AI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/teleport/TeleportPoint.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The result is not renormalised: (0.6, 0.8, 0) becomes (0.6, 0, 0), of length 0.6. Callers that
// need a pure heading normalise it themselves.
Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}

// May be null. The code here only compares the pointer or stores it in a handle, and never reads
// through it.
TeleportPoint* Last() { return TeleportPoint::LastTeleport.get().get(); }

}  // namespace

void AmbushZombie_AI::Reflect(engine::TypeBuilder<AmbushZombie_AI>& t) {
  t.Field("m_renderer", &AmbushZombie_AI::m_renderer)
      .Field("SpawnFX", &AmbushZombie_AI::SpawnFX)
      .Field("m_player", &AmbushZombie_AI::m_player)
      .Field("OnDeathParticle", &AmbushZombie_AI::OnDeathParticle)
      .Field("isAlive", &AmbushZombie_AI::isAlive)
      .Field("canHit", &AmbushZombie_AI::canHit)
      .Field("jumping", &AmbushZombie_AI::jumping)
      .Field("currentlyFading", &AmbushZombie_AI::currentlyFading)
      .Field("CURRENTNORMALTIME", &AmbushZombie_AI::CURRENTNORMALTIME);
}

// ---------------------------------------------------------------- creation and frame

void AmbushZombie_AI::OnCreate() {
  m_animator = GetComponentInChildren<engine::anim::Animator>();
  rbInChildren.clear();
  for (engine::Rigidbody* rb : GetComponentsInChildren<engine::Rigidbody>()) {
    rb->SetMass(kBodyMass);
    rbInChildren.emplace_back(rb);
  }
  // Has to follow the collection of the animator and the bodies, because ToggleRagdoll works on
  // those two members.
  ToggleRagdoll(false);
  isAlive = canHit = true;
  currentlyFading = false;
  // The baseline for noticing a teleport: OnUpdate and the ambush attack compare the current point
  // with this one.
  lastTeleport = engine::Handle<TeleportPoint>(Last());
  // What the template lacks is skipped: one line names the object and the parts.
  std::string missing;
  if (!m_animator) missing += " animator,";
  if (!SpawnFX) missing += " SpawnFX,";
  if (!OnDeathParticle) missing += " OnDeathParticle,";
  if (!missing.empty()) {
    // Each part was added with a trailing comma, so the last one is cut: " animator, SpawnFX,"
    // becomes " animator, SpawnFX".
    missing.pop_back();
    engine::Log::Warning("AmbushZombie_AI \"" + gameObject()->name() + "\": no" + missing + "; skipped");
  }
}

void AmbushZombie_AI::OnUpdate() {
  // Without an animator this stays at 0, unlike StateTime, which then returns a huge value. A loop
  // waiting for this field to rise therefore has to test m_animator as well, or it would never
  // end.
  if (m_animator) CURRENTNORMALTIME = StateTime();
  if (m_player && !jumping) transform()->SetRotation(FacingPlayer());
  // If the zombie came at point A and was shot while the player stood on B, neither A nor B
  // removes it: A stops here and B fails the lastAliveSpot test. Moving on to C calls Die.
  if (lastTeleport.get() == Last()) return;
  if (isAlive)
    canHit = false;
  else if (Last() != lastAliveSpot.get())
    Die();
}

Quaternion AmbushZombie_AI::FacingPlayer() const {
  return Quaternion::LookRotation(Flat(m_player->position() - transform()->position()).normalized());
}

// The turn tests compare level directions: the zombie stands 1.27 m below the
// player's point, and a 3-D direction never reaches the threshold against a
// level forward when the player stands close.
float AmbushZombie_AI::TurnDot() const {
  const Vector3 to = Flat(m_player->position() - transform()->position()).normalized();
  return Vector3::Dot(to, Flat(transform()->forward()).normalized());
}

float AmbushZombie_AI::FacedDot() const {
  engine::Transform* head = nullptr;
  if (auto* pc = m_player->gameObject()->GetComponent<PlayerController>()) head = pc->E();
  // Zero lies below the 0.7 the ambush attack waits for, so without a head only a teleport away
  // ends that wait while the player exists.
  if (!head) return 0.0f;
  // Both vectors lose length to height, so looking down lowers the result. For a zombie 2 m away
  // and 1.27 m lower, a level gaze straight toward it gives about 0.84, while the same gaze
  // pitched down 45 degrees gives about 0.60 and misses the 0.7 threshold.
  return Vector3::Dot(Flat(head->forward()), (transform()->position() - m_player->position()).normalized());
}

// Without an animator every state wait passes at once.
bool AmbushZombie_AI::InState(const char* name) const {
  return m_animator && m_animator->GetCurrentStateInfo(0).IsName(name);
}
float AmbushZombie_AI::StateTime() const {
  // The substitute lies far above the thresholds it is compared with, so loops waiting for
  // progress end at once.
  return m_animator ? m_animator->GetCurrentStateInfo(0).normalizedTime : 1e9f;
}
float AmbushZombie_AI::StateLength() const { return m_animator ? m_animator->GetCurrentStateInfo(0).length : 0.0f; }
void AmbushZombie_AI::SetBool(const char* name, bool v) {
  if (m_animator) m_animator->SetBool(name, v);
}
void AmbushZombie_AI::Play(int sfx) const {
  AudioManager::PlayAtPosition(static_cast<SFX_Type>(sfx), transform()->position(), 1.0f, 0.0f, 0.0f);
}

// ---------------------------------------------------------------- attacks

void AmbushZombie_AI::AttackNearby(engine::Transform*) {
  // The handle must be stored before the check starts, because HandlePerFrameChecks runs only
  // while animationRoutine is set. The transform argument is ignored in favour of m_player.
  animationRoutine = StartRoutine(AttackNearbyCo());
  StartRoutine(HandlePerFrameChecks());
}

void AmbushZombie_AI::Jump() {
  // No per-frame check is started here, so a kill does not interrupt this routine between its own
  // isAlive tests.
  if (m_player) animationRoutine = StartRoutine(HandleJumpAnim());
}

engine::Routine AmbushZombie_AI::AttackNearbyCo() {
  SetBool("PlayerInRange", true);
  Play(static_cast<int>(SFX_Type::SFX_Zombie_Rise));
  // 0.85 is the cosine of about 32 degrees. The player handle is tested on every pass because the
  // rig can disappear between frames.
  while (m_player && TurnDot() < 0.85f) {
    transform()->SetRotation(
        Quaternion::Lerp(transform()->rotation(), FacingPlayer(), 13.0f * engine::Time::DeltaTime()));
    co_await engine::NextFrame();
  }
  if (m_player) transform()->SetRotation(FacingPlayer());
  while (InState("Spawn02")) co_await engine::NextFrame();
  if (InState("Roaring")) Play(static_cast<int>(SFX_Type::SFX_Zombie_Groan));
  while (InState("Roaring") && StateTime() < 0.4f) co_await engine::NextFrame();

  // The wait below has two exits: the player faces the zombie and it swipes, or the player
  // teleports away and it goes straight to the leap.
  bool swipe = true;
  while (m_player && FacedDot() < 0.7f) {
    SetBool("ShouldIdle", true);
    if (Last() != lastTeleport.get()) {  // the player teleported away
      SetBool("ShouldIdle", false);
      SetBool("ShouldJump", true);
      swipe = false;
      break;
    }
    co_await engine::NextFrame();
  }
  if (swipe) {
    SetBool("ShouldIdle", false);
    SetBool("SwipePlayer", true);
    while (InState("Idle_02")) co_await engine::NextFrame();
    while (InState("Roaring")) co_await engine::NextFrame();
    Play(static_cast<int>(SFX_Type::SFX_Zombie_Attack));
    while (StateTime() < 0.76f) co_await engine::NextFrame();
    // Read only after the swipe has played to 76 percent, so a teleport during the wind-up still
    // avoids the damage.
    if (canHit)
      if (DataStorage* ds = DataStorage::instance.get().get()) ds->DamagePlayer(1, 3, true, true, true);
    while (InState("Swipe")) co_await engine::NextFrame();
  }
  while (m_animator && !InState("Launching 0")) co_await engine::NextFrame();
  while (m_animator && CURRENTNORMALTIME < 0.37f) co_await engine::NextFrame();

  // Leap away: up and far, the target sinking every frame, fading at the end.
  jumping = true;
  const Vector3 away =
      m_player ? (transform()->position() - m_player->position()).normalized() : transform()->forward();
  // A turn of at most 90 degrees either way about the vertical never points the leap back toward
  // the player.
  const Vector3 dir = Quaternion::AngleAxis(engine::Random::Range(-90.0f, 90.0f), Vector3::up()) * away;
  transform()->SetRotation(Quaternion::LookRotation(dir));
  Vector3 target = transform()->position() + dir * 80.0f + Vector3::up() * 95.0f;
  if (engine::GameObject* fx = SpawnFX.get()) fx->SetActive(false);
  for (float r = kLeapSeconds; r > 0.0f;) {
    const float dt = engine::Time::DeltaTime();
    // Covers about a tenth of the remaining way per second, so the zombie gets only part of the
    // way to the target before the time runs out.
    transform()->SetPosition(Vector3::Lerp(transform()->position(), target, 0.1f * dt));
    // At 60 frames per second the 2.75 s hold about 165 frames, which lower the target by 198 m,
    // from 95 m above the start to about 103 m below it. That bends the path into an arc, whose
    // shape varies with the frame rate.
    target.y -= 1.2f;  // every frame, whatever its length
    r -= dt;
    // The starting colour is taken once, before the first fade step, so HandleFade subtracts from
    // the material's real alpha.
    if (r < kFadeFrom && !currentlyFading) {
      currentlyFading = true;
      if (engine::render::Renderer* rend = m_renderer.get())
        if (auto m = rend->material()) currentColor = m->color();
    }
    HandleFade();
    co_await engine::NextFrame();
  }
  engine::Destroy(gameObject());
}

engine::Routine AmbushZombie_AI::HandlePerFrameChecks() {
  while (animationRoutine) {
    if (!isAlive) {
      SetBool("WasShot", true);
      // Stopping the attack from this second routine ends it at whichever wait it has reached, so
      // the attack needs no isAlive tests of its own.
      StopRoutine(animationRoutine);
      animationRoutine = engine::RoutineHandle();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

engine::Routine AmbushZombie_AI::HandleJumpAnim() {
  co_await engine::WaitForSeconds(0.4f);
  SetBool("PlayerInRange", true);
  co_await engine::WaitForSeconds(1.0f);

  if (!m_player) co_return;  // the rig is gone: there is no one to jump at
  SetBool("NearGround", false);
  // Computed once, so later player movement does not shift the landing. With the player at the
  // origin facing +z and the zombie facing -z toward them, the point is 2 m plus 1 m, so 3 m in
  // front of the player.
  Vector3 land = m_player->position() - transform()->forward() * 2.0f + m_player->forward();
  land.y = 0.0f;
  for (bool landed = false; !landed;) {
    transform()->SetPosition(Vector3::Lerp(transform()->position(), land, 5.7f * engine::Time::DeltaTime()));
    // The blend closes in without landing exactly, so a tolerance ends it. From 10 m away it takes
    // roughly 1.2 s to come within 1 cm.
    landed = Vector3::Distance(transform()->position(), land) < 0.01f;
    if (landed) SetBool("NearGround", true);
    co_await engine::NextFrame();
  }
  // A zombie shot in mid-air still completes its flight and stops here, before turning and
  // roaring.
  if (!isAlive) {
    SetBool("WasShot", true);
    co_return;
  }
  while (m_player && TurnDot() < 0.8f) {
    transform()->SetRotation(
        Quaternion::Lerp(transform()->rotation(), FacingPlayer(), 10.0f * engine::Time::DeltaTime()));
    co_await engine::NextFrame();
  }
  while (StateTime() < 1.0f) co_await engine::NextFrame();
  co_await engine::WaitForSeconds(1.0f);
  SetBool("WantsToRoar", true);
  co_await engine::WaitForSeconds(1.5f);
  if (!isAlive) {
    SetBool("WasShot", true);
    co_return;
  }
  SetBool("SwipePlayer", true);
  SetBool("WantsToRoar", false);
  // The length is read once, as the wait begins, from whichever state is current on layer 0 at
  // that moment.
  co_await engine::WaitForSeconds(StateLength() - 0.1f);
  // No test here: a shot during the wait, or a teleport away, still takes the hit.
  if (DataStorage* ds = DataStorage::instance.get().get()) ds->DamagePlayer(1, 3, true, true, true);
  SetBool("SwipePlayer", false);

  jumping = true;
  const Vector3 away =
      m_player ? (transform()->position() - m_player->position()).normalized() : transform()->forward();
  const Vector3 dir = Quaternion::AngleAxis(engine::Random::Range(-90.0f, 90.0f), Vector3::up()) * away;
  transform()->SetRotation(Quaternion::LookRotation(dir));
  const Vector3 target = transform()->position() + dir * 30.0f + Vector3::up() * 30.0f;
  for (float r = kJumpLeapSeconds; r > 0.0f; r -= engine::Time::DeltaTime()) {
    // Unlike the ambush leap, the target stays fixed and nothing fades. In 1.1 s this covers about
    // a fifth of the way, roughly 6 m out and 6 m up.
    transform()->SetPosition(Vector3::Lerp(transform()->position(), target, 0.2f * engine::Time::DeltaTime()));
    co_await engine::NextFrame();
  }
  engine::Destroy(gameObject());
}

// ---------------------------------------------------------------- kill, ragdoll, removal

void AmbushZombie_AI::OnVulnerableSpotHit(VulnerableSpot*, const engine::Collision&) {
  // Keeps the counters right: several collisions from one ball would otherwise each take 3 from
  // BadGuysRemaining and add 3 to the bonus.
  if (!isAlive) return;
  Play(static_cast<int>(SFX_Type::SFX_Zombie_Groan));
  isAlive = false;
  SetBool("WasShot", true);
  if (engine::render::ParticleSystem* ps = OnDeathParticle.get()) ps->Play();
  if (DataStorage* ds = DataStorage::instance.get().get()) {
    ds->BadGuysRemaining -= 3;
    ds->AmbushZombieBonus += 3;
  }
  // Recorded at the moment of death, because OnUpdate needs it to leave the body in place while
  // the player stays on this point.
  lastAliveSpot = engine::Handle<TeleportPoint>(Last());
  StartRoutine(ToggleRagdollCo());
}

engine::Routine AmbushZombie_AI::ToggleRagdollCo() {
  co_await engine::WaitForSeconds(kRagdollDelay);
  ToggleRagdoll(true);
}

void AmbushZombie_AI::ToggleRagdoll(bool toggle) {
  for (auto& h : rbInChildren)
    if (engine::Rigidbody* rb = h.get()) rb->SetIsKinematic(!toggle);
  // The animator is on only while the bodies are kinematic; left running, it would keep posing the
  // bones that physics should move.
  if (engine::anim::Animator* a = m_animator.get()) a->SetEnabled(!toggle);
}

void AmbushZombie_AI::Die() {
  // OnUpdate calls this on every frame after the player has left, so the pending handle keeps the
  // countdown from being started again.
  if (destroyRoutine) return;
  destroyRoutine = StartRoutine(DestroyAfter());
}

engine::Routine AmbushZombie_AI::DestroyAfter() {
  co_await engine::WaitForSeconds(kDieDelay);
  destroyRoutine = engine::RoutineHandle();
  engine::Destroy(gameObject());
}

// The renderer's own material copy: the zombie material is shared by every
// zombie of the level, so fading the shared one would fade them all.
void AmbushZombie_AI::HandleFade() {
  engine::render::Renderer* r = m_renderer.get();
  if (!r || !currentlyFading) return;
  // An alpha of 1 reaches 0 in half a second, just inside the 0.55 s that the leap leaves for
  // fading.
  currentColor.a -= 2.0f * engine::Time::DeltaTime();
  if (auto m = r->material()) m->SetColor(currentColor);
}

}  // namespace game
