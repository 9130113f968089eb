#include "game/gameplay/GameplayTypes.h"

#include "engine/anim/StateBehaviour.h"
#include "game/gameplay/ai/AnimationFinishedCallback.h"
#include "game/gameplay/ai/SetAnimatorBool.h"

namespace game {

// The animator state helpers are state behaviours, not components: controller
// files name them in their states, so they go to the behaviour registry.
void RegisterAiTypes() {
  using engine::anim::StateBehaviourRegistry;
  StateBehaviourRegistry::Register<SetAnimatorBool>("SetAnimatorBool")
      .Field("parameterName", &SetAnimatorBool::parameterName)
      .Field("parameterValue", &SetAnimatorBool::parameterValue);
  StateBehaviourRegistry::Register<AnimationFinishedCallback>("AnimationFinishedCallback")
      .Field("TrueWhenFinished", &AnimationFinishedCallback::TrueWhenFinished);
}

}  // namespace game
