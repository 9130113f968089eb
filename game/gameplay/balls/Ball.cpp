#include "game/gameplay/balls/Ball.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/input/ChestBeam.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/Design_Constants.h"
#include "game/gameplay/balls/SectionAgent.h"
#include "game/gameplay/pickups/Pickup.h"

namespace game {

using engine::Vector3;

engine::Static<engine::Event<const std::vector<SectionAgent*>&>> Ball::OnAgentCollided;

namespace {
constexpr float kBallBumpSpeed = Design_Constants::BALL_IDLE_RESET_VELOCITY;
constexpr float kHardImpactSpeed = 5.0f;
constexpr float kFloorSlowSpeed = 3.0f;
constexpr float kEnvironmentDamping = 0.45f;
constexpr float kIdleDamping = 0.8f;

bool OnLayer(const engine::GameObject* go, const char* layer) {
  return go && go->layer() == engine::LayerMask::NameToLayer(layer);
}
}  // namespace

void Ball::Reflect(engine::TypeBuilder<Ball>& b) {
  b.Field("originalVelocity", &Ball::originalVelocity)
      .Field("m_resetTimer", &Ball::m_resetTimer)
      .Field("m_resetFlag", &Ball::m_resetFlag)
      .Field("playerID", &Ball::playerID)
      .Field("m_fadeFlag", &Ball::m_fadeFlag);
}

void Ball::OnCreate() {
  m_rigidBody = GetComponent<engine::Rigidbody>();
  m_renderer = GetComponent<engine::render::Renderer>();
  m_collider = GetComponent<engine::Collider>();
  // Hidden and without contacts until it is launched: the launcher's sphere
  // cast for the last ball must not find the ball it has just made.
  if (auto* r = m_renderer.get()) r->SetEnabled(false);
  if (auto* c = m_collider.get()) c->SetEnabled(false);
  m_resetFlag = false;
  m_fadeFlag = false;
}

void Ball::SetUseGravity(bool on) {
  if (auto* rb = m_rigidBody.get()) rb->SetUseGravity(on);
}

void Ball::LaunchBall(Vector3 launchDirection, float power, int colorID, bool player) {
  if (auto* r = m_renderer.get()) r->SetEnabled(true);
  if (auto* c = m_collider.get()) c->SetEnabled(true);
  SetUseGravity(false);
  engine::Rigidbody* rb = m_rigidBody.get();
  // Normalising a zero vector gives zero, so an aim point on the ball itself
  // launches a ball that stands still rather than one with a NaN velocity.
  Vector3 v = player ? (ChestBeam::finalPosition.get() - transform()->position()).normalized() * power
                     : launchDirection.normalized() * power;
  playerID = player ? 0 : 1;
  if (rb) rb->SetVelocity(v);
  originalVelocity = rb ? rb->velocity() : v;
  if (auto* r = m_renderer.get()) {
    if (auto m = r->material()) {
      m->SetColor("_MainColor", ColorAt(Design_Constants::BALL_VELOCITY_COLORS.get(), colorID));
      m->SetColor("_RimColor", ColorAt(Design_Constants::BALL_VELOCITY_RIMCOLORS.get(), colorID));
    }
  }
  StartRoutine(HoldLaunchVelocity());
}

// A contact in the first two physics steps must not bend the launch.
engine::Routine Ball::HoldLaunchVelocity() {
  co_await engine::NextFixedStep();
  if (auto* rb = m_rigidBody.get()) rb->SetVelocity(originalVelocity);
  co_await engine::NextFixedStep();
  if (auto* rb = m_rigidBody.get()) rb->SetVelocity(originalVelocity);
}

void Ball::OnUpdate() {
  engine::Rigidbody* rb = m_rigidBody.get();
  if (m_resetFlag) {
    if (rb) rb->SetVelocity(rb->velocity() * kIdleDamping);
    m_resetTimer -= engine::Time::DeltaTime();
    if (m_resetTimer < 0.0f) HandleDestroy();
  }
  if (CheckOutsideOfBounds()) HandleDestroy();
  if (rb && rb->velocity().magnitude() > kSpeedLimit) engine::Destroy(gameObject());
}

bool Ball::CheckOutsideOfBounds() const {
  const auto& box = Design_Constants::MAP_BOUNDS.get();
  const Vector3 p = transform()->position();
  return p.x < box[0].x || p.x > box[1].x || p.y < box[0].y || p.y > box[1].y || p.z < box[0].z || p.z > box[1].z;
}

void Ball::HandleDestroy() {
  if (m_fadeFlag) return;
  m_fadeFlag = true;
  StartRoutine(HandledDestroy());
}

engine::Routine Ball::HandledDestroy() {
  // A ball without a renderer has nothing to fade: it goes at once.
  engine::render::Renderer* r = m_renderer.get();
  auto mat = r ? r->material() : nullptr;
  float a = mat ? mat->GetFloat("_Alpha") : 0.0f;
  float elapsed = 0.0f;
  while (a > 0.0f) {
    if (mat) mat->SetFloat("_Alpha", std::clamp(a, 0.0f, 1.0f));
    elapsed += engine::Time::DeltaTime();
    a = 1.0f - elapsed / Design_Constants::BALL_FADEOUT_TIME;
    co_await engine::NextFrame();
  }
  engine::Destroy(gameObject());
}

// ---------------------------------------------------------------- contacts

void Ball::OnCollisionEnter(const engine::Collision& c) {
  engine::GameObject* other = c.gameObject;
  if (!other) return;
  if (other->name() == "Tutorial_Shelf_Set") HandleDestroy();  // and the rules below still apply

  engine::Rigidbody* rb = m_rigidBody.get();
  if (other->CompareTag("Ball")) {
    SetUseGravity(true);
    if (c.relativeVelocity.magnitude() < kBallBumpSpeed) {
      m_resetFlag = false;
      m_resetTimer = Design_Constants::BALL_IDLE_RESET_TIME;
    }
  } else if (other->CompareTag("AI")) {
    SetUseGravity(true);
  } else if (other->CompareTag("PhysicsObject")) {
    SetUseGravity(true);
    HitBlock(c);
  } else if (other->CompareTag("BallReseter")) {
    SetUseGravity(true);
    if (rb) {
      Vector3 v = rb->velocity();
      if (Vector3(v.x, 0.0f, v.z).magnitude() < kFloorSlowSpeed)
        rb->SetVelocity(Vector3::Scale(v, {0.98f, 0.91f, 0.98f}));
    }
  } else if (OnLayer(other, "Environment")) {
    SetUseGravity(true);
    if (rb) rb->SetVelocity(rb->velocity() * kEnvironmentDamping);
  }
}

// A block: the post-hit material and the impact sound for "Cube" blocks, then
// the grazing stop. A "Cube" without a box collider or a contact without
// points only skips the part it cannot do; the later rules still apply.
void Ball::HitBlock(const engine::Collision& c) {
  engine::GameObject* other = c.gameObject;
  DataStorage* ds = DataStorage::instance.get().get();
  if (other->name().find("Cube") != std::string::npos) {
    if (auto* box = other->GetComponent<engine::BoxCollider>()) {
      if (ds) box->SetMaterial(ds->PostHit_PhyMat);
    }
    if (c.contactCount() > 0) {
      const float speed = c.relativeVelocity.magnitude();
      AudioManager::PlayAtPosition(speed > kHardImpactSpeed ? SFX_Type::SFX_Impact_Normal : SFX_Type::SFX_Impact_Soft,
                                   c.GetContact(0).point, 0.2f, 0.0f, -0.2f);
    }
  }
  if (ds && ds->Lives >= 5) {
    if (auto* p = other->GetComponent<Pickup>(); p && p->IsHeart) return;
  }
  if (c.impulse.magnitude() <= minImpulse) {
    if (auto* body = other->GetComponent<engine::Rigidbody>()) {
      body->SetVelocity(Vector3::zero());
      body->SetAngularVelocity(Vector3::zero());
    }
  }
}

void Ball::OnCollisionStay(const engine::Collision& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("BallReseter") || m_resetFlag) return;
  engine::Rigidbody* rb = m_rigidBody.get();
  if (rb && rb->velocity().magnitude() < Design_Constants::BALL_IDLE_MINIMUM_VELOCITY) {
    m_resetFlag = true;
    m_resetTimer = Design_Constants::BALL_IDLE_RESET_TIME;
  }
}

void Ball::OnCollisionExit(const engine::Collision& c) { AddAgentToMapSnapshot(c.gameObject); }

void Ball::AddAgentToMapSnapshot(engine::GameObject* obj) {
  std::vector<SectionAgent*> agents;
  if (obj) agents = obj->GetComponentsInParent<SectionAgent>();
  if (!agents.empty()) {
    // The ancestors' sections go in once more: the tower handler's snapshot
    // takes the list as it stands, repeats included.
    if (engine::Transform* parent = obj->transform()->parent()) {
      for (SectionAgent* a : parent->gameObject()->GetComponentsInParent<SectionAgent>()) agents.push_back(a);
    }
  }
  OnAgentCollided->Raise(agents);
}

void Ball::ForceAgentCollided(SectionAgent* agent) {
  std::vector<SectionAgent*> agents{agent};
  OnAgentCollided->Raise(agents);
}

}  // namespace game
