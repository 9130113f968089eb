/*
 * Sums the frame times and compares the total with waitTime, whose value is read afresh each tick.
 */
#include "engine/bt/Wait.h"

#include "engine/core/Time.h"

namespace engine::bt {

TaskStatus Wait::OnUpdate() {
  if (!waitTime.bound()) return TaskStatus::Failure;
  elapsed_ += Time::DeltaTime();
  return Time::Reached(elapsed_, waitTime->value) ? TaskStatus::Success : TaskStatus::Running;
}

}  // namespace engine::bt
