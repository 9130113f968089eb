#pragma once
// Every execution priority of the game, in one table. Lower runs first in
// every per-frame phase and first among the created and enabled calls of one
// scene load; ties go by creation order. The engine's own priorities
// (engine/core/ExecutionOrder.h: bodies, colliders, the headset kit) stand on
// the same number line. docs/architecture.md describes the frame this table
// gives; the golden tests in tests/game/order/OrderTest.cpp print the merged
// line by name and lock the types away from the default and one frame's phases.
#include "engine/core/ExecutionOrder.h"

namespace game::order {

/// The text table is created ahead of every text of the same scene load, and
/// ahead of the game state.
inline constexpr int kDataStrings = -1001;
/// Below every other game type but the text table, so that within the game
/// scene's load the game state is created before any figure, and its
/// per-frame recount runs before the figures' steps. It ties the engine's
/// bodies (engine::order::kRigidbody): neither reads the other, so the tie
/// goes by creation order.
inline constexpr int kDataStorage = -1000;
/// Publish this frame's aim point, after the kit moved the controller in
/// BeginFrame and before the back end casts the pointer.
inline constexpr int kControllerWorldForward = -500;
inline constexpr int kChestBeam = -490;
/// The live back end rebuilds its button table and casts the pointer (hover
/// calls run inside the cast), so that every later consumer reads this
/// frame's table.
inline constexpr int kInputBackEnd = -480;
/// The reticle eases toward the target the cast just set.
inline constexpr int kReticle = -470;
/// Before the player rig, so that its closedThisFrame is current when the
/// rig decides whether to turn.
inline constexpr int kTutorialCardMenu = -400;
/// Created before the rig's PlayerController and the CameraEffects in the
/// boot scene's load, since both take the camera holder when they are created.
inline constexpr int kCameraManager = -392;
inline constexpr int kCameraEffects = -391;
/// Turning and the speed step.
inline constexpr int kPlayerController = -390;
/// Every other game type; they read this frame's button table. The figures
/// keep this priority so the game state (above) recounts before them. After
/// the headset kit (engine::order::kXrKit), so a rig's anchors exist when
/// these are created.
inline constexpr int kDefault = 0;

static_assert(kDataStrings < kDataStorage);
static_assert(kDataStorage <= engine::order::kRigidbody);
static_assert(kDataStorage < kControllerWorldForward);
static_assert(kControllerWorldForward < kChestBeam && kChestBeam < kInputBackEnd);
static_assert(kInputBackEnd < kReticle && kReticle < kTutorialCardMenu);
static_assert(kTutorialCardMenu < kCameraManager && kCameraManager < kCameraEffects);
static_assert(kCameraEffects < kPlayerController && kPlayerController < engine::order::kXrKit);
static_assert(engine::order::kXrKit < kDefault);

/// Every priority above by its name, for the test that merges this table and
/// the engine's into one line.
inline constexpr engine::order::NamedPriority kNamed[] = {
    {"game::order::kDataStrings", kDataStrings},
    {"game::order::kDataStorage", kDataStorage},
    {"game::order::kControllerWorldForward", kControllerWorldForward},
    {"game::order::kChestBeam", kChestBeam},
    {"game::order::kInputBackEnd", kInputBackEnd},
    {"game::order::kReticle", kReticle},
    {"game::order::kTutorialCardMenu", kTutorialCardMenu},
    {"game::order::kCameraManager", kCameraManager},
    {"game::order::kCameraEffects", kCameraEffects},
    {"game::order::kPlayerController", kPlayerController},
    {"game::order::kDefault", kDefault},
};

}  // namespace game::order
