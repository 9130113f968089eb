/*
 * Copies one element of a list variable into Output, which is written only after every check
 * passes.
 */
#include "game/gameplay/ai/GetVector3FromVector3List.h"

namespace game {

using engine::bt::TaskStatus;

TaskStatus GetVector3FromVector3List::OnUpdate() {
  if (!List.holds() || !Value.bound() || !Output.bound()) return TaskStatus::Failure;
  const auto& list = *List->value;
  const int i = Value->value;
  // The sign test comes first because -1 cast to size_t becomes huge; with 3 entries, indices 0 to
  // 2 pass.
  if (i < 0 || static_cast<size_t>(i) >= list.size()) return TaskStatus::Failure;
  Output->value = list[static_cast<size_t>(i)];
  return TaskStatus::Success;
}

}  // namespace game
