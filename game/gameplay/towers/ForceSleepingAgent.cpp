#include "game/gameplay/towers/ForceSleepingAgent.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/audio/AudioManager.h"
#include "game/gameplay/balls/Ball.h"

namespace game {

void ForceSleepingAgent::Reflect(engine::TypeBuilder<ForceSleepingAgent>& t) {
  t.Field("updateInterval", &ForceSleepingAgent::updateInterval);
}

void ForceSleepingAgent::OnCreate() {
  ForceSleep();
  StartRoutine(SettleWait());
}

void ForceSleepingAgent::ForceSleep() {
  if (!gameObject()->activeInHierarchy()) return;
  if (!collected_) {
    // Once only: blocks added to the section later are not the section's.
    collected_ = true;
    m_rigidbodyChildren.clear();
    for (engine::Rigidbody* rb : gameObject()->GetComponentsInChildren<engine::Rigidbody>())
      m_rigidbodyChildren.emplace_back(rb);
  }
  StartRoutine(SettleWait());
}

engine::Routine ForceSleepingAgent::SettleWait() {
  co_await engine::WaitForSeconds(0.35f);
  co_await engine::NextFixedStep();
}

void ForceSleepingAgent::ChangeBlockMass(float mass) {
  // One line for the section instead of one error per block from the bodies.
  if (!(mass > 0.0f)) {
    engine::Log::Warning("ForceSleepingAgent on \"" + gameObject()->name() + "\": block mass " + std::to_string(mass) +
                         " is not above zero; the blocks keep theirs");
    return;
  }
  for (auto& h : m_rigidbodyChildren)
    if (engine::Rigidbody* rb = h.get()) rb->SetMass(mass);
}

void ForceSleepingAgent::WakeAll() {
  for (auto& h : m_rigidbodyChildren)
    if (engine::Rigidbody* rb = h.get()) rb->WakeUp();
}

void ForceSleepingAgent::OnUpdate() {
  if (updateInterval <= 0) {
    updateInterval = kCheckEveryFrames;
    // One report per moving body: the undo store takes repeats as they come.
    // The list is copied by index because a handler may destroy blocks.
    for (size_t i = 0; i < m_rigidbodyChildren.size(); ++i) {
      engine::Rigidbody* rb = m_rigidbodyChildren[i].get();
      if (rb && rb->velocity().magnitude() > kMovingSpeed) Ball::ForceAgentCollided(this);
    }
  }
  --updateInterval;
}

void ForceSleepingAgent::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  engine::GameObject* go = other->gameObject();
  bool wake = go->CompareTag("Ball");
  if (!wake && go->CompareTag("PhysicsObject")) {
    // A block of this section: its parent or grandparent is the section.
    engine::Transform* self = transform();
    engine::Transform* parent = go->transform()->parent();
    wake = parent && (parent == self || parent->parent() == self);
  }
  if (wake) WakeAll();
}

void ForceSleepingAgent::HandleCollision(const engine::Collision& collision) {
  if (!collision.gameObject || collision.gameObject->name().find("Cube") == std::string::npos) return;
  const float speed = collision.relativeVelocity.magnitude();
  if (speed <= kSoftImpactSpeed || collision.contacts.empty()) return;
  const SFX_Type type = speed > kHardImpactSpeed ? SFX_Type::SFX_Impact_Normal : SFX_Type::SFX_Impact_Soft;
  AudioManager::PlayAtPosition(type, collision.contacts.front().point, 0.2f, 0.0f, -0.2f);
}

void ForceSleepingAgent::HandleTrigger(engine::Collider* /*own*/, engine::Collider* /*other*/) {}

}  // namespace game
