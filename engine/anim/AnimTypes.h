#pragma once
// Registers the animation components and their scene-file fields:
//   Animator   controller ({"controller": "anim/x.json"}), speed, updateMode
//              ("Normal" | "UnscaledTime"), keepStateOnDisable
// State behaviour types that controller files name are registered by the game
// with StateBehaviourRegistry::Register<T>("Name"). Call once before loading
// scenes; calling again is harmless.
namespace engine {

void RegisterAnimTypes();

}  // namespace engine
