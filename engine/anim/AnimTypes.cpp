/*
 * Puts the Animator component into a type list under its scene-file name, with default order.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes() {
  TypeList list;
  list.Add<anim::Animator>("Animator", order::kDefault);
}

}  // namespace engine
