/*
 * Shows or hides the giant, its mound and the mound's animator flag together through Show, as the
 * player enters or leaves the trigger.
 */
#include "game/gameplay/enemies/GiantZombieSpawner.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace game {

void GiantZombieSpawner::Reflect(engine::TypeBuilder<GiantZombieSpawner>& t) {
  t.Field("ZDirtMound", &GiantZombieSpawner::ZDirtMound)
      .Field("m_Animator", &GiantZombieSpawner::m_Animator)
      .Field("ZombieObj", &GiantZombieSpawner::ZombieObj);
}

void GiantZombieSpawner::OnStart() {
  if (engine::GameObject* z = ZombieObj.get()) z->SetActive(false);
}

// Each handle is tested on its own, so an unset one does not stop the others from following.
// Hiding a giant in mid-swipe ends that swipe through GiantZombie_AI::OnDisable.
void GiantZombieSpawner::Show(bool on) {
  if (engine::GameObject* m = ZDirtMound.get()) m->SetActive(on);
  if (engine::GameObject* z = ZombieObj.get()) z->SetActive(on);
  if (engine::anim::Animator* a = m_Animator.get()) a->SetBool("PlayerInRange", on);
}

void GiantZombieSpawner::OnTriggerEnter(engine::Collider* other) {
  if (other && other->CompareTag("Player")) Show(true);
}

void GiantZombieSpawner::OnTriggerExit(engine::Collider* other) {
  if (other && other->CompareTag("Player")) Show(false);
}

}  // namespace game
