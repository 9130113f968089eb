/*
 * Makes the AI code reachable by name from data files, through three separate registries. Animator
 * state behaviours go to one, tree variable kinds and tasks to the tree registries, and the two
 * components to the engine's type list. Each task is registered together with the fields a file
 * may set, so a member without a Field entry cannot be set by name. RegisterAiTypes is the entry
 * point and runs the three groups in order.
 */
#include "engine/anim/StateBehaviour.h"
#include "engine/bt/BtTypes.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/ai/AnimationFinishedCallback.h"
#include "game/gameplay/ai/CheckCooldown.h"
#include "game/gameplay/ai/CheckDistance.h"
#include "game/gameplay/ai/CheckDistanceGreater.h"
#include "game/gameplay/ai/CheckSight.h"
#include "game/gameplay/ai/CheckTokenTarget.h"
#include "game/gameplay/ai/CompareSharedType.h"
#include "game/gameplay/ai/GetTarget.h"
#include "game/gameplay/ai/GetVector3FromVector3List.h"
#include "game/gameplay/ai/IsNotNull.h"
#include "game/gameplay/ai/Player_AI.h"
#include "game/gameplay/ai/Player_AI_Weapon.h"
#include "game/gameplay/ai/RotateTowards.h"
#include "game/gameplay/ai/SceneObjectIsNotNull.h"
#include "game/gameplay/ai/SetAnimatorBool.h"
#include "game/gameplay/ai/SharedEnum.h"
#include "game/gameplay/ai/SharedType.h"
#include "game/gameplay/ai/SharedVector3List.h"
#include "game/gameplay/ai/ShootAt.h"
#include "game/gameplay/ai/TeleportStep.h"

namespace game {

namespace {

// The animator state helpers are state behaviours, not components: controller
// files name them in their states, so they go to the behaviour registry.
void RegisterStateHelpers() {
  using engine::anim::StateBehaviourRegistry;
  // The strings, not the C++ identifiers, are what controller files refer to, so changing one
  // means changing those files too.
  StateBehaviourRegistry::Register<SetAnimatorBool>("SetAnimatorBool")
      .Field("parameterName", &SetAnimatorBool::parameterName)
      .Field("parameterValue", &SetAnimatorBool::parameterValue);
  StateBehaviourRegistry::Register<AnimationFinishedCallback>("AnimationFinishedCallback")
      .Field("TrueWhenFinished", &AnimationFinishedCallback::TrueWhenFinished);
}

// Tree tasks and variable kinds are named by tree files (assets/ai/), so they go to the tree registries.
void RegisterTreeTasks() {
  using engine::bt::TaskRegistry;
  engine::RegisterBtTypes();  // the engine's kinds, which the fields below are declared with
  // These kinds are registered before the tasks, since task fields further down may be declared
  // with them.
  engine::bt::VariableKinds::Register<SharedEnum>("SharedEnum");
  engine::bt::VariableKinds::Register<SharedType>("SharedType");
  engine::bt::VariableKinds::Register<SharedVector3List>("SharedVector3List");
  // Gives SharedEnum one concrete enum type under a name; registering the kind above does not by
  // itself name any enum.
  SharedEnum::Declare<engine::bt::TaskStatus>("TaskStatus");
  // maxDistance starts out owning 0, and no distance is below 0, so the task answers Failure until
  // a limit is given.
  TaskRegistry::Register<CheckDistance>("CheckDistance")
      .Field("target", &CheckDistance::target)
      .Field("targetPos", &CheckDistance::targetPos)
      .Field("maxDistance", &CheckDistance::maxDistance);
  // Takes the same field names as CheckDistance, but its maxDistance has no starting value and has
  // to be bound.
  TaskRegistry::Register<CheckDistanceGreater>("CheckDistanceGreater")
      .Field("target", &CheckDistanceGreater::target)
      .Field("targetPos", &CheckDistanceGreater::targetPos)
      .Field("maxDistance", &CheckDistanceGreater::maxDistance);
  // Only target is a shared variable here; the other two are plain numbers stored in the task. An
  // angle left at 0 never passes the strict comparison, so it has to be authored.
  TaskRegistry::Register<CheckSight>("CheckSight")
      .Field("target", &CheckSight::target)
      .Field("fieldOfViewAngle", &CheckSight::fieldOfViewAngle)
      .Field("maxDistance", &CheckSight::maxDistance);
  // Field names follow the member's spelling, capitals included: "Target" here, but "target" in
  // most of the other tasks.
  TaskRegistry::Register<GetTarget>("GetTarget").Field("Target", &GetTarget::Target).Field("Tag", &GetTarget::Tag);
  TaskRegistry::Register<GetVector3FromVector3List>("GetVector3FromVector3List")
      .Field("List", &GetVector3FromVector3List::List)
      .Field("Value", &GetVector3FromVector3List::Value)
      .Field("Output", &GetVector3FromVector3List::Output);
  TaskRegistry::Register<RotateTowards>("RotateTowards").Field("target", &RotateTowards::target);
  TaskRegistry::Register<CompareSharedType>("CompareSharedType")
      .Field("type_1", &CompareSharedType::type_1)
      .Field("type_2", &CompareSharedType::type_2);
  TaskRegistry::Register<SceneObjectIsNotNull>("SceneObjectIsNotNull")
      .Field("variable", &SceneObjectIsNotNull::variable);
  TaskRegistry::Register<IsNotNull>("IsNotNull").Field("variable", &IsNotNull::variable);
  // The opponent's own tasks.
  TaskRegistry::Register<CheckTokenTarget>("CheckTokenTarget").Field("target", &CheckTokenTarget::target);
  // timer has to be bound to a tree variable, or the decorator refuses its child on every ask.
  // MinMax_ShotTimer is a plain value of the task.
  TaskRegistry::Register<CheckCooldown>("CheckCooldown")
      .Field("timer", &CheckCooldown::timer)
      .Field("MinMax_ShotTimer", &CheckCooldown::MinMax_ShotTimer);
  TaskRegistry::Register<ShootAt>("ShootAt")
      .Field("adjustment", &ShootAt::adjustment)
      .Field("BallSpeed", &ShootAt::BallSpeed)
      .Field("AimRandomness", &ShootAt::AimRandomness)
      .Field("target", &ShootAt::target);
  TaskRegistry::Register<TeleportStep>("TeleportStep")
      .Field("target", &TeleportStep::target)
      .Field("isContinual", &TeleportStep::isContinual);
}

}  // namespace

void RegisterAiTypes() {
  RegisterStateHelpers();
  RegisterTreeTasks();
  // Only these two are components, so only they carry an execution order.
  engine::TypeList()
      .Add<Player_AI>("Player_AI", order::kDefault)
      .Add<Player_AI_Weapon>("Player_AI_Weapon", order::kDefault);
}

}  // namespace game
