/*
 * Compares pointers, so only the same registered type matches; an empty type_2 never equals
 * type_1.
 */
#include "game/gameplay/ai/CompareSharedType.h"

namespace game {

using engine::bt::TaskStatus;

TaskStatus CompareSharedType::OnUpdate() {
  if (!type_1.holds() || !type_2.bound()) return TaskStatus::Failure;
  return type_1->value == type_2->value ? TaskStatus::Success : TaskStatus::Failure;
}

}  // namespace game
