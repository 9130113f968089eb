#include "game/gameplay/ai/GetTarget.h"

#include "engine/core/ProjectSettings.h"

namespace game {

using engine::bt::TaskStatus;

TaskStatus GetTarget::OnUpdate() {
  if (!Target.bound()) return TaskStatus::Failure;
  if (Target.holds()) return TaskStatus::Success;
  // An unknown tag is an authoring fault; it answers Failure rather than stopping the tree.
  if (!Tag.bound() || !engine::ProjectSettings::Get().HasTag(Tag->value)) return TaskStatus::Failure;
  engine::GameObject* found = engine::GameObject::FindWithTag(Tag->value);
  if (!found) return TaskStatus::Failure;
  Target->value = found;
  return TaskStatus::Success;
}

}  // namespace game
