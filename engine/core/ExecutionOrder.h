#pragma once
// Execution priorities of the engine's own component types (lower runs first
// in every per-frame phase, and first among the created and enabled calls of
// one batch: a scene load, an instantiation or an activation). The game's
// table (game/ExecutionOrder.h) places its types around these.
namespace engine::order {

/// Bodies are enabled before the colliders of the same batch, so colliders
/// join their body's shape at once instead of entering the world as static
/// colliders first.
inline constexpr int kRigidbody = -1000;
inline constexpr int kCollider = -900;
/// The headset kit components are created before the game's components of
/// the same batch, so that a rig's anchors exist when the game looks for them.
inline constexpr int kXrKit = -100;
/// Every other engine type.
inline constexpr int kDefault = 0;

static_assert(kRigidbody < kCollider && kCollider < kXrKit && kXrKit < kDefault);

}  // namespace engine::order
