#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes() {
  auto b = TypeRegistry::Register<anim::Animator>("Animator");
  anim::Animator::DeclareFields(b);
}

}  // namespace engine
