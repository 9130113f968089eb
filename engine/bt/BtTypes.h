#pragma once
// Registers the behaviour-tree component, the runtime's tasks and its
// variable kinds:
//   BehaviorTree  tree ({"tree": "ai/x.json"}), restartWhenComplete
//   tasks         Sequence, Selector, Parallel; Repeat (count, repeatForever,
//                 endOnFailure), Invert, ReturnSuccess; Wait (waitTime);
//                 Seek (target, targetPosition, speed, arriveDistance)
//   variables     SharedGameObject, SharedTransform, SharedVector3,
//                 SharedFloat, SharedInt, SharedString
// The game registers its own tasks with TaskRegistry and its own kinds with
// VariableKinds. Call once before loading scenes; calling again is harmless.
namespace engine {

void RegisterBtTypes();

}  // namespace engine
