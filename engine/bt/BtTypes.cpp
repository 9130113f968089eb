/*
 * Fills three separate registries: the shared variable kinds, the engine's component type list and
 * the task registry. Each task class is entered under a name, and chained Field calls attach its
 * settings as pairs of name and member pointer.
 */
#include "engine/bt/BtTypes.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/Composites.h"
#include "engine/bt/Decorators.h"
#include "engine/bt/Seek.h"
#include "engine/bt/Wait.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterBtTypes() {
  using namespace bt;
  RegisterBuiltinVariableKinds();
  TypeList().Add<BehaviorTree>("BehaviorTree", order::kDefault);
  TaskRegistry::Register<Sequence>("Sequence");
  TaskRegistry::Register<Selector>("Selector");
  TaskRegistry::Register<Parallel>("Parallel");
  TaskRegistry::Register<Repeat>("Repeat")
      .Field("count", &Repeat::count)
      .Field("repeatForever", &Repeat::repeatForever)
      .Field("endOnFailure", &Repeat::endOnFailure);
  TaskRegistry::Register<Invert>("Invert");
  TaskRegistry::Register<ReturnSuccess>("ReturnSuccess");
  TaskRegistry::Register<Wait>("Wait").Field("waitTime", &Wait::waitTime);
  // Unlike Repeat's plain int and bool members, these four are Shared fields, so each can follow a
  // tree variable or hold its own value.
  TaskRegistry::Register<Seek>("Seek")
      .Field("target", &Seek::target)
      .Field("targetPosition", &Seek::targetPosition)
      .Field("speed", &Seek::speed)
      .Field("arriveDistance", &Seek::arriveDistance);
}

}  // namespace engine
