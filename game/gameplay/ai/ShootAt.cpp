/*
 * Creates, tunes and launches one ball per tick that has a target and a factory. The tree decides
 * how often that happens, since no timer is kept here.
 */
#include "game/gameplay/ai/ShootAt.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallFactory.h"

namespace game {

using engine::Vector3;
using engine::bt::TaskStatus;

// Looked up once; if no factory is found now, every later OnUpdate answers Failure.
void ShootAt::OnAwake() { m_factory = engine::FindObjectOfType<BallFactory>(); }

TaskStatus ShootAt::OnUpdate() {
  if (!target.holds() || !m_factory) return TaskStatus::Failure;
  // Shifting the range by half centres it on zero: an AimRandomness of 2 draws from 0 to 2 and
  // yields -1 to 1.
  auto scatter = [this] { return engine::Random::Range(0.0f, AimRandomness) - AimRandomness / 2; };
  const float sx = scatter(), sy = scatter(), sz = scatter();
  engine::Transform* self = transform();
  const Vector3 dir =
      (target->value->transform()->position() + adjustment - self->position() + Vector3{sx, sy, sz}).normalized();
  const Vector3 spawn = self->position() + Vector3::up() + 0.4f * self->forward();
  Ball* ball = m_factory->CreateBall(spawn, dir);
  if (!ball) return TaskStatus::Failure;  // the factory said why
  // Without a game state the ball still flies, keeping the mass and material it was created with.
  if (DataStorage* ds = DataStorage::instance.get().get()) {
    if (auto* rb = ball->m_rigidBody.get()) rb->SetMass(ds->Ball_Mass);
    if (auto* sphere = ball->GetComponent<engine::SphereCollider>()) sphere->SetMaterial(ds->Ball_PhyMat);
  }
  // Passing false makes LaunchBall use dir and mark the ball with playerID 1, which Player_AI
  // ignores on contact.
  ball->LaunchBall(dir, BallSpeed, 0, false);
  if (auto* own = GetComponent<engine::Collider>())
    if (auto* c = ball->m_collider.get()) engine::Physics::IgnoreCollision(own, c);
  return TaskStatus::Success;
}

}  // namespace game
