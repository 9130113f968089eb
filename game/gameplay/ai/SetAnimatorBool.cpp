/*
 * On state exit, writes the configured value to the named bool parameter of the animator passed
 * in.
 */
#include "game/gameplay/ai/SetAnimatorBool.h"

#include "engine/anim/Animator.h"

namespace game {

void SetAnimatorBool::OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo&, int) {
  animator.SetBool(parameterName, parameterValue);
}

}  // namespace game
