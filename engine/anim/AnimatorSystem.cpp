#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace engine::anim {

void AnimatorSystem::Add(Animator* a) {
  if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorSystem::Remove(Animator* a) {
  animators_.erase(std::remove(animators_.begin(), animators_.end(), a), animators_.end());
}

void AnimatorSystem::Animate(float dt) {
  // A behaviour may enable, disable or destroy animators while we walk; walk
  // a copy of handles and look each one up again.
  walk_.assign(animators_.begin(), animators_.end());
  for (const Handle<Animator>& h : walk_) {
    Animator* a = h.get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Update(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : dt);
  }
}

}  // namespace engine::anim
