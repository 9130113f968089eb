#pragma once
// Clears one bool parameter of its animator when the state it is attached to
// is left. Despite the field's name it always writes false: the warning
// counters put it on their resting state, so leaving the rest for a new
// float-up takes back the previous run's "finished" before the new one can end.
#include <string>

#include "engine/anim/StateBehaviour.h"

namespace game {

class AnimationFinishedCallback : public engine::anim::StateBehaviour {
 public:
  /// The bool parameter to clear; authored in the controller file.
  std::string TrueWhenFinished;

  /// Runs in the animator's step when the state is left; sets the parameter to false.
  void OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& state, int layer) override;
};

}  // namespace game
