/*
 * Connects the giant's behaviour tree to GiantZombie_AI: one task turns a name into a
 * PlayAnimation call, one reports the alive flag, and one picks a wander point round
 * SpawnPosition. Each caches the controller in OnAwake and finishes within a single OnUpdate.
 */
#include "game/gameplay/enemies/GiantZombieTasks.h"

#include <cctype>

#include "engine/bt/TaskRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/gameplay/enemies/GiantZombie_AI.h"

namespace game {

using engine::bt::TaskStatus;

namespace {
constexpr float kWanderHalf = 3.5f;
constexpr float kMinStep = 2.0f;

// Only s is folded, so lower must be given in lower case. Both ends are tested: "swip" leaves the
// final e unread and "swipes" has a letter over, so neither equals "swipe".
bool EqualsLower(const std::string& s, const char* lower) {
  size_t i = 0;
  for (; i < s.size() && lower[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != lower[i]) return false;
  return i == s.size() && lower[i] == '\0';
}
}  // namespace

void SetParameter::OnAwake() { ai = GetComponent<GiantZombie_AI>(); }

TaskStatus SetParameter::OnUpdate() {
  if (!ai || !Animation.bound()) return TaskStatus::Success;
  const std::string& name = Animation->value;
  using Type = GiantZombie_AI::GiantZombieAnimationType;
  if (EqualsLower(name, "swipe"))
    ai->PlayAnimation(Type::Swipe);
  else if (EqualsLower(name, "spawn"))
    ai->PlayAnimation(Type::Spawn);
  else if (EqualsLower(name, "die"))
    ai->PlayAnimation(Type::Die);
  return TaskStatus::Success;
}

void CheckZombieIsDead::OnAwake() { ai = GetComponent<GiantZombie_AI>(); }

TaskStatus CheckZombieIsDead::OnUpdate() { return ai && ai->alive ? TaskStatus::Success : TaskStatus::Failure; }

void GetNewWaypoint::OnAwake() { ai_component = GetComponent<GiantZombie_AI>(); }

TaskStatus GetNewWaypoint::OnUpdate() {
  // An unbound or false flag succeeds and leaves Position as it was, so the earlier target stays.
  // This comes before the controller test: Failure is possible only when a new point is wanted.
  if (!readyForNewWaypoint.bound() || !readyForNewWaypoint->value) return TaskStatus::Success;
  if (!ai_component || !Position.bound()) return TaskStatus::Failure;
  const engine::Vector3 spawn = ai_component->SpawnPosition, here = transform()->position();
  // Some of the 7 m square always lies more than 2 m away, so this ends.
  engine::Vector3 p;
  // With the giant on its spawn point, the 2 m circle covers about 12.6 of the 49 square metres,
  // so roughly one draw in four is repeated.
  do {
    p = {spawn.x + engine::Random::Range(-kWanderHalf, kWanderHalf), spawn.y,
         spawn.z + engine::Random::Range(-kWanderHalf, kWanderHalf)};
  } while (engine::Vector3::Distance(p, here) <= kMinStep);
  Position->value = p;
  return TaskStatus::Success;
}

void RegisterGiantZombieTasks() {
  using engine::bt::TaskRegistry;
  if (!engine::bt::VariableKinds::Find("SharedBool")) engine::bt::VariableKinds::Register<SharedBool>("SharedBool");
  TaskRegistry::Register<SetParameter>("SetParameter").Field("Animation", &SetParameter::Animation);
  TaskRegistry::Register<CheckZombieIsDead>("CheckZombieIsDead");
  TaskRegistry::Register<GetNewWaypoint>("GetNewWaypoint")
      .Field("readyForNewWaypoint", &GetNewWaypoint::readyForNewWaypoint)
      .Field("Position", &GetNewWaypoint::Position);
}

}  // namespace game
