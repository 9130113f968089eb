/*
 * Writes false to the bool parameter named by TrueWhenFinished on state exit, ignoring the state
 * info and layer.
 */
#include "game/gameplay/ai/AnimationFinishedCallback.h"

#include "engine/anim/Animator.h"

namespace game {

void AnimationFinishedCallback::OnStateExit(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo&,
                                            int) {
  animator.SetBool(TrueWhenFinished, false);
}

}  // namespace game
