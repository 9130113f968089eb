/*
 * Watches collisions on the giant's hitbox while its controller is swiping; a contact changes no
 * state here.
 */
#include "game/gameplay/enemies/GiantZombieHitbox.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/enemies/GiantZombie_AI.h"

namespace game {

void GiantZombieHitbox::Reflect(engine::TypeBuilder<GiantZombieHitbox>& t) {
  t.Field("m_ai", &GiantZombieHitbox::m_ai);
}

void GiantZombieHitbox::OnCreate() { collider = GetComponent<engine::SphereCollider>(); }

void GiantZombieHitbox::OnCollisionEnter(const engine::Collision& col) {
  GiantZombie_AI* ai = m_ai.get();
  // An empty m_ai counts as not swiping, so the handle is tested before the flag behind it is
  // read.
  if (!ai || !ai->swiping) return;
  const bool player = col.collider && col.collider->CompareTag("Player");
  (void)player;  // a swipe does not hurt; the contact trigger does
}

}  // namespace game
