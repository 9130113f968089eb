/*
 * Turns the giant's movement, the player's distance and the tree's requests into animator bools.
 * OnCreate finds the handles and the spawn position, OnUpdate refreshes the bools each frame, and
 * PlayAnimation starts a swipe, the spawn or the death. The hitbox reads swiping, while the
 * contact trigger and a tree task read alive, so both flags must match what is playing.
 */
#include "game/gameplay/enemies/GiantZombie_AI.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace game {

namespace {
constexpr float kSwipeSeconds = 1.2f;
constexpr float kSwipeCooldown = 0.5f;
constexpr float kRemoveAfterKill = 8.0f;
}  // namespace

void GiantZombie_AI::Reflect(engine::TypeBuilder<GiantZombie_AI>& t) {
  t.Field("alive", &GiantZombie_AI::alive)
      .Field("swiping", &GiantZombie_AI::swiping)
      .Method("Die", &GiantZombie_AI::Die)
      .Method("PlayAnimation", &GiantZombie_AI::PlayAnimation);
}

void GiantZombie_AI::OnCreate() {
  m_GraphicsAnimator = GetComponentInChildren<engine::anim::Animator>(true);
  engine::GameObject* player = engine::GameObject::FindWithTag("Player");
  m_playerTransform = player ? player->transform() : nullptr;
  m_AI = GetComponent<engine::nav::NavMeshAgent>();
  SpawnPosition = transform()->position();
  lastPosition = SpawnPosition;
  swipeRoutine = {};
  // What is missing is skipped each frame; say so once, here.
  const std::string who = "GiantZombie_AI \"" + gameObject()->name() + "\": ";
  if (!m_GraphicsAnimator) engine::Log::Warning(who + "no Animator on its object or below; it animates nothing");
  if (!m_playerTransform) engine::Log::Warning(who + "no object tagged \"Player\"; the player is never in range");
  if (!m_AI) engine::Log::Warning(who + "no NavMeshAgent on its object; it never counts as walking");
}

void GiantZombie_AI::SetBool(const char* name, bool value) {
  if (engine::anim::Animator* a = m_GraphicsAnimator.get()) a->SetBool(name, value);
}

void GiantZombie_AI::OnUpdate() {
  const engine::Vector3 pos = transform()->position();
  if (engine::Transform* p = m_playerTransform.get()) {
    engine::Vector3 d = p->position() - pos;
    // Compares squares to avoid a root: in range means under 225, so a player exactly 15 m away is
    // out. Height counts as well.
    m_playerInRange = engine::Vector3::Dot(d, d) < ZOMBIE_SPAWN_DISTANCE * ZOMBIE_SPAWN_DISTANCE;
  }
  engine::nav::NavMeshAgent* agent = m_AI.get();
  const bool moving = agent && agent->canMove() && !agent->isStopped();
  const bool still = pos == lastPosition;
  if (engine::anim::Animator* a = m_GraphicsAnimator.get()) {
    // Undoes the death pose after a revival.
    if (alive && a->GetBool("WasShot")) a->SetBool("WasShot", false);
    a->SetBool("PlayerInRange", m_playerInRange);
    // Walking needs both an agent that is free to move and a changed position, so a blocked giant
    // stands still. During a swipe the bool keeps its last value.
    if (!swiping) a->SetBool("IsWalking", moving && !still);
  }
  // Must follow the comparison above, or the giant would seem to stand still in every frame.
  lastPosition = pos;
}

void GiantZombie_AI::OnDisable() {
  // The object going off stops the routine, and a handle left set would keep
  // every later swipe out.
  if (swipeRoutine) StopRoutine(swipeRoutine);
  swipeRoutine = {};
  swiping = false;
  SetBool("SwipePlayer", false);
}

void GiantZombie_AI::PlayAnimation(GiantZombieAnimationType type) {
  switch (type) {
    case GiantZombieAnimationType::Swipe:
      // The handle stays set through the cool-down, when swiping is already false. A request in
      // the roughly 1.7 s of swipe and cool-down is dropped, not queued.
      if (!swipeRoutine && !swiping) swipeRoutine = StartRoutine(HandleSwipe());
      break;
    case GiantZombieAnimationType::Die:
      SetBool("WasShot", true);
      // Without this the next OnUpdate would take the giant for revived and clear "WasShot" again.
      alive = false;
      EnableBehaviorTree(false);
      break;
    case GiantZombieAnimationType::Spawn:
      SetBool("PlayerInRange", true);
      break;
  }
}

engine::Routine GiantZombie_AI::HandleSwipe() {
  SetBool("SwipePlayer", true);
  swiping = true;
  float timer = kSwipeSeconds;
  // Time is taken off before each wait. With frames of 0.25 s the timer goes 0.95, 0.70, 0.45,
  // 0.20, -0.05, so the swipe lasts five frames.
  do {
    timer -= engine::Time::DeltaTime();
    co_await engine::NextFrame();
  } while (timer > 0);
  SetBool("SwipePlayer", false);
  swiping = false;
  co_await engine::WaitForSeconds(kSwipeCooldown);
  // Cleared last, since an empty handle is what lets PlayAnimation start the next swipe.
  swipeRoutine = {};
}

void GiantZombie_AI::EnableBehaviorTree(bool enabled) {
  if (auto* tree = GetComponent<engine::bt::BehaviorTree>()) tree->SetEnabled(enabled);
}

void GiantZombie_AI::OnVulnerableSpotHit(VulnerableSpot*, const engine::Collision&) {
  PlayAnimation(GiantZombieAnimationType::Die);
  // The death pose shows during this delay; Die then only switches the object off.
  Invoke(&GiantZombie_AI::Die, kRemoveAfterKill);
}

void GiantZombie_AI::Die() { gameObject()->SetActive(false); }

}  // namespace game
