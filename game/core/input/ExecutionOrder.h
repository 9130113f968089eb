#pragma once
// Execution priorities of the game's components (lower runs first in every
// per-frame phase, and first among the created calls of one scene load).
//
// The order of a frame that these numbers give:
//   engine BeginFrame  the headset kits are latched and the kit components
//                      (camera rig, tracked remote) move their objects;
//   kControllerWorldForward, then kChestBeam
//                      publish this frame's aim point;
//   kInputBackEnd      the live back end rebuilds its button table and casts
//                      the pointer (hover calls run inside the cast);
//   kReticle           the reticle eases toward the target the cast just set;
//   kTutorialCardMenu  before the player rig, so that its closedThisFrame is
//                      current when the rig decides whether to turn;
//   kPlayerController  turning and the speed step;
//   kDefault           every other consumer reads this frame's table.
// The ball launcher decides in the late phase, after all of these.
//
// kDataStorage is far below the rest so that, within the game scene's load,
// the game state is created before any figure (CharacterBehavior keeps the
// default) and its per-frame recount runs before the figures' steps.
namespace game::order {

inline constexpr int kDataStorage = -1000;
inline constexpr int kControllerWorldForward = -500;
inline constexpr int kChestBeam = -490;
inline constexpr int kInputBackEnd = -480;
inline constexpr int kReticle = -470;
inline constexpr int kTutorialCardMenu = -400;
inline constexpr int kPlayerController = -390;
inline constexpr int kDefault = 0;
inline constexpr int kCharacterBehavior = kDefault;

static_assert(kDataStorage < kCharacterBehavior);
static_assert(kControllerWorldForward < kChestBeam && kChestBeam < kInputBackEnd);
static_assert(kInputBackEnd < kReticle && kReticle < kTutorialCardMenu);
static_assert(kTutorialCardMenu < kPlayerController && kPlayerController < kDefault);

}  // namespace game::order
