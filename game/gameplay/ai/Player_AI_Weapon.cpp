/*
 * Builds a ball through the factory, gives it the mass and physics material held in DataStorage,
 * then launches it. The factory and the game state are both checked before a ball is created, so a
 * refused shot leaves no idle ball behind.
 */
#include "game/gameplay/ai/Player_AI_Weapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallFactory.h"

namespace game {

void Player_AI_Weapon::Reflect(engine::TypeBuilder<Player_AI_Weapon>& t) {
  t.Field("m_ballFactory", &Player_AI_Weapon::m_ballFactory)
      .Field("m_ballsLeft", &Player_AI_Weapon::m_ballsLeft)
      .Method("FireWeapon", &Player_AI_Weapon::FireWeapon);
}

void Player_AI_Weapon::FireWeapon(engine::Vector3 direction, float /*power*/, float /*variance*/) {
  BallFactory* factory = m_ballFactory.get();
  DataStorage* ds = DataStorage::instance.get().get();
  if (!factory || !ds) {
    engine::Log::Warning("Player_AI_Weapon on \"" + name() +
                         "\": " + (factory ? "no game state" : "m_ballFactory is not set") + "; nothing fired");
    return;
  }
  // The direction matters only to CreateBall here, because the launch below takes its own aim.
  Ball* ball = factory->CreateBall(transform()->position(), direction);
  if (!ball) return;
  if (auto* rb = ball->m_rigidBody.get()) rb->SetMass(ds->Ball_Mass);
  if (auto* sphere = ball->GetComponent<engine::SphereCollider>()) sphere->SetMaterial(ds->Ball_PhyMat);
  // With player true, LaunchBall ignores the direction passed, aims from the ball to
  // ChestBeam::finalPosition and sets playerID to 0.
  ball->LaunchBall(direction, ds->Ball_Velocity, 0, true);
}

}  // namespace game
