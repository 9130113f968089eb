#include "game/gameplay/pickups/Pickup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collision.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/LevelEvents.h"

namespace game {

namespace {

engine::Vector3 RigPosition(engine::Vector3 fallback) {
  engine::GameObject* rig = engine::GameObject::FindWithTag("Player");
  return rig ? rig->transform()->position() : fallback;
}

engine::Handle<engine::render::ParticleSystem> SceneEffect(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  return go ? engine::Handle<engine::render::ParticleSystem>(go->GetComponent<engine::render::ParticleSystem>())
            : engine::Handle<engine::render::ParticleSystem>();
}

}  // namespace

// ---------------------------------------------------------------- wake and frame

void Pickup::OnCreate() {
  renderer = GetComponent<engine::render::Renderer>();
  collider = GetComponent<engine::Collider>();
  autoRotate = GetComponent<AutoRotate>();
  m_rigidBody = GetComponent<engine::Rigidbody>();
  LivesUpParticle = SceneEffect("LivesUpFX");
  BallsParticle = SceneEffect("BallsScoreFX");
  m_pickedUp = false;
  const std::string& n = gameObject()->name();
  if (!BallsParticle.get())
    engine::Log::Warning("Pickup \"" + n + "\": no particle system \"BallsScoreFX\" in the scene");
  if (!autoRotate.get()) engine::Log::Warning("Pickup \"" + n + "\": no AutoRotate on its object, it will not spin");

  if (IsHeart) rotatespeed = 40.0f;
  if (!IsDropped()) return;
  endingToken_ = LevelEvents::OnEndingDestroyManagement->Subscribe([] {});
  subscribed_ = true;
  FindBlinkMaterial();
  StartRoutine(DropTimer());
}

void Pickup::FindBlinkMaterial() {
  // The renderer's own copy: blinking the shared material would blink every
  // drop made from the same template, and every other user of the asset.
  if (auto* r = GetComponentInChildren<engine::render::Renderer>(); r && r->sharedMaterial()) {
    m_Material = r->material();
    return;
  }
  if (m_Material) {
    // Nothing on the drop draws it; a copy keeps the blink off the asset's other users.
    m_Material = std::make_shared<engine::render::Material>(*m_Material);
    return;
  }
  engine::Log::Warning("Pickup \"" + gameObject()->name() +
                       "\": no material to blink (no renderer on it or its children, none authored)");
}

void Pickup::OnUpdate() {
  // As the design has it, the step allowed is the time since the game started:
  // a pickup made in the first second eases in, later ones take their speed at once.
  if (AutoRotate* r = autoRotate.get())
    r->Speed = engine::Mathf::MoveTowards(r->Speed, rotatespeed, engine::Time::TimeSinceStart());
}

void Pickup::OnDestroy() {
  if (subscribed_) LevelEvents::OnEndingDestroyManagement->Unsubscribe(endingToken_);
  subscribed_ = false;
}

// ---------------------------------------------------------------- arming

void Pickup::SetCoinActive(bool shouldBeActive) {
  // Only the first collider: one that a collection switched off beside it stays off.
  if (engine::Collider* c = collider.get()) c->SetEnabled(shouldBeActive);
  if (engine::render::Renderer* r = renderer.get()) r->SetEnabled(shouldBeActive);
  m_pickedUp = !shouldBeActive;
  if (engine::GameObject* g = GlitterFX.get()) g->SetActive(shouldBeActive);
}

void Pickup::AddVelocity(engine::Vector3 direction) {
  if (engine::Rigidbody* rb = m_rigidBody.get())
    rb->AddForce(direction * kTossSpeed, engine::ForceMode::VelocityChange);
}

// ---------------------------------------------------------------- collection

void Pickup::OnCollisionEnter(const engine::Collision& c) {
  const bool onFloor = c.gameObject && c.gameObject->CompareTag("BallReseter");
  AudioManager::PlayAtPosition(SFX_Type::SFX_Bounce_Pickup, transform()->position(), onFloor ? 0.55f : 0.4f, 0.2f,
                               -0.1f);
  if (m_pickedUp) return;
  if (!c.gameObject || !c.gameObject->CompareTag("Ball")) return;
  DataStorage* ds = DataStorage::instance.get().get();
  if (!ds) return;

  if (!IsHeart) {  // placed ball pickup
    CollectBalls(*ds);
    m_pickedUp = true;
    CollidersOff();
    PlayIfSet(OnDeathParticle);
    PlayIfSet(BallsParticle);
    SetCoinActive(false);
  } else if (IsMapHeart) {  // placed heart
    if (!CollectLife(*ds)) return;
    m_pickedUp = true;
    CollidersOff();
    StopBody();
    PlayIfSet(OnDeathParticle);
    SetCoinActive(false);
  } else if (IsBullet) {  // dropped ball pickup
    CollectBalls(*ds);
    PlayIfSet(BallsParticle);
    DropCollected();
  } else {  // dropped heart
    if (!CollectLife(*ds)) return;
    if (IsTutorial) ds->TutHeartCount += 1;
    DropCollected();
  }
}

void Pickup::CollectBalls(DataStorage& ds) {
  // The count stands at -1 while the launcher's last-ball grace waits for a
  // count above zero (or lower after a swipe took more than was left). The six
  // balls go onto a count brought up to 0, so the grace can succeed.
  ds.Balls = std::max(ds.Balls, 0) + kBallsPerPickup;
  AudioManager::PlayAtPosition(SFX_Type::SFX_Pickup, transform()->position(), 1.0f, 0.0f, 0.0f);
  AudioManager::PlayAtPosition(1.0f, SFX_Type::SFX_Bullet_Pickup, RigPosition(transform()->position()), 1.0f, 0.0f,
                               0.0f);
}

bool Pickup::CollectLife(DataStorage& ds) {
  // At full lives the heart stays armed: it can be collected later.
  if (ds.Lives >= kMaxLives) return false;
  ds.Lives += 1;
  AudioManager::PlayAtPosition(SFX_Type::SFX_Pickup, transform()->position(), 1.0f, 0.0f, 0.0f);
  AudioManager::PlayAtPosition(1.0f, SFX_Type::SFX_Life_Pickup, RigPosition(transform()->position()), 1.0f, 0.2f,
                               -0.1f);
  PlayIfSet(LivesUpParticle);
  return true;
}

void Pickup::DropCollected() {
  CollidersOff();
  StopBody();
  m_pickedUp = true;
  PlayIfSet(OnDeathParticle);
  if (engine::render::Renderer* r = renderer.get()) r->SetEnabled(false);
  StartRoutine(RemoveAfterCollection());
}

void Pickup::CollidersOff() {
  for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(false);
}

void Pickup::StopBody() {
  if (engine::Rigidbody* rb = m_rigidBody.get()) rb->SetVelocity(engine::Vector3::zero());
}

void Pickup::PlayIfSet(const engine::Handle<engine::render::ParticleSystem>& ps) {
  if (engine::render::ParticleSystem* p = ps.get()) p->Play();
}

// ---------------------------------------------------------------- routines

engine::Routine Pickup::RemoveAfterCollection() {
  co_await engine::WaitForSeconds(kRemovalDelay);
  engine::Destroy(gameObject());
}

// Armed for 6 s, then two blinks (to half and a quarter opacity) and the fade
// out: 8.5 s, and destroyed 0.04 s later. It keeps running after a
// collection; the collected drop is gone by then.
engine::Routine Pickup::DropTimer() {
  co_await engine::WaitForSeconds(kArmedSeconds);
  for (float alpha : {0.5f, 1.0f, 0.25f, 1.0f}) {
    StartRoutine(FadeTo(m_Material, alpha, kBlinkStep));
    co_await engine::WaitForSeconds(kBlinkStep);
  }
  StartRoutine(FadeTo(m_Material, 0.0f, kBlinkStep));
  PlayIfSet(TimedOutFX);
  co_await engine::WaitForSeconds(kBlinkStep);
  if (!IsTutorial) engine::Destroy(gameObject(), kVanishDelay);
}

engine::Routine Pickup::FadeTo(std::shared_ptr<engine::render::Material> material, float alpha, float duration) {
  if (!material) co_return;
  engine::Color c = material->color();
  const float from = c.a;
  float t = 0.0f;
  // Time::Reached: the fade must not take one frame more than the blink
  // step that waits for it.
  while (!engine::Time::Reached(t, duration)) {
    t += engine::Time::DeltaTime();
    c.a = engine::Mathf::Lerp(from, alpha, duration > 0.0f ? t / duration : 1.0f);
    material->SetColor(c);
    co_await engine::NextFrame();
  }
}

void Pickup::Reflect(engine::TypeBuilder<Pickup>& t) {
  t.Field("IsHeart", &Pickup::IsHeart)
      .Field("IsMapHeart", &Pickup::IsMapHeart)
      .Field("IsBullet", &Pickup::IsBullet)
      .Field("IsTutorial", &Pickup::IsTutorial)
      .Field("m_pickedUp", &Pickup::m_pickedUp)
      .Field("rotatespeed", &Pickup::rotatespeed)
      .Field("GlitterFX", &Pickup::GlitterFX)
      .Field("m_Material", &Pickup::m_Material)
      .Field("OnDeathParticle", &Pickup::OnDeathParticle)
      .Field("TimedOutFX", &Pickup::TimedOutFX)
      .Method("SetCoinActive", &Pickup::SetCoinActive)
      .Method("AddVelocity", &Pickup::AddVelocity);
}

}  // namespace game
