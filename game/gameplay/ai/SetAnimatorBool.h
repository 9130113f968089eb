#pragma once
// Sets one bool parameter of its animator when the state it is attached to is
// left. An animation clip can only move properties, so a state machine that
// must tell the game "this animation is over" (the floating warning counters)
// does it with this behaviour on the state being left.
#include <string>

#include "engine/anim/StateBehaviour.h"

namespace game {

class SetAnimatorBool : public engine::anim::StateBehaviour {
 public:
  /// The bool parameter to write; authored in the controller file.
  std::string parameterName;
  /// The value written.
  bool parameterValue = false;

  /// Runs in the animator's step when the state is left; writes the parameter
  /// (an unknown name is the animator's warning, nothing else happens).
  void OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& state, int layer) override;
};

}  // namespace game
