// The small components that live beside the ball.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/audio/AudioManager.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallMovementStopper.h"
#include "game/gameplay/balls/BallRemover.h"
#include "game/gameplay/balls/MoveDownards.h"

namespace game {

void MoveDownards::Reflect(engine::TypeBuilder<MoveDownards>& t) { t.Field("downSpeed", &MoveDownards::downSpeed); }

void BallRemover::OnCollisionEnter(const engine::Collision& c) {
  if (c.gameObject && c.gameObject->CompareTag("Ball")) engine::Destroy(c.gameObject);
}

void BallRemover::OnTriggerEnter(engine::Collider* other) {
  if (!other || !other->CompareTag("Ball")) return;
  // The collider may sit below the ball's object, so the Ball is searched for upward; a second
  // trigger entry changes nothing, since HandleDestroy ignores requests after the first.
  if (Ball* b = other->GetComponentInParent<Ball>()) b->HandleDestroy();
}

void BallMovementStopper::OnCollisionEnter(const engine::Collision& c) {
  if (!c.gameObject || !c.gameObject->CompareTag("PhyicsObject")) return;
  if (c.gameObject->name().find("Cube") == std::string::npos) return;
  const float speed = c.relativeVelocity.magnitude();
  // The contact count must be above zero before GetContact(0) is read below. Both speed limits are
  // strict: 1 is silent, 4 plays the soft sound, 4.1 the normal one.
  if (speed <= 1.0f || c.contactCount() == 0) return;
  AudioManager::PlayAtPosition(speed > 4.0f ? SFX_Type::SFX_Impact_Normal : SFX_Type::SFX_Impact_Soft,
                               c.GetContact(0).point, 0.2f, 0.0f, -0.2f);
}

void MoveDownards::OnStart() {
  // Replaces the whole velocity, sideways motion included, instead of adding to it: the default 50
  // gives (0, -50, 0).
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetVelocity({0.0f, -downSpeed, 0.0f});
}

}  // namespace game
