#pragma once
// Steps every enabled animator on an active object once a frame, in the
// world's Animate phase (phase 6: after OnUpdate and the routines, before
// OnLateUpdate), in the order they were enabled. State-exit and state-enter
// behaviours therefore run in that phase too.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"

namespace engine::anim {

class Animator;

class AnimatorSystem : public Subsystem {
 public:
  /// Phase Animate: dt is the frame's scaled time (animators in UnscaledTime
  /// mode take the unscaled one).
  void Animate(float dt) override;
  int animatorCount() const { return static_cast<int>(animators_.size()); }

  // Animator side: OnEnable, OnDisable and OnDestroy.
  void Add(Animator* a);
  void Remove(Animator* a);

 private:
  std::vector<Animator*> animators_;
  std::vector<Handle<Animator>> walk_;  // reused each frame; members may change while it runs
};

}  // namespace engine::anim
