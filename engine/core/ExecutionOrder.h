#pragma once
// Execution priorities of the engine's own component types (lower runs first
// in every per-frame phase, and first among the created and enabled calls of
// one batch: a scene load, an instantiation or an activation). The game's
// table (game/ExecutionOrder.h) places its types around these; the two make
// one number line, which tests/game/order/OrderTest.cpp prints by name.
namespace engine::order {

/// Bodies are enabled before the colliders of the same batch, so colliders
/// join their body's shape at once instead of entering the world as static
/// colliders first.
inline constexpr int kRigidbody = -1000;
inline constexpr int kCollider = -900;
/// The headset kit components are created after the game's early types (the
/// aim point, the input back ends, the help card, the camera holder and the
/// rig) and before the game's default-priority components of the same batch.
/// The rig's creation picks the eye cameras by name, so a rig's anchors must
/// be in its scene; the kit only makes those that are missing, in time for
/// the game's default-priority components.
inline constexpr int kXrKit = -100;
/// Every other engine type.
inline constexpr int kDefault = 0;

static_assert(kRigidbody < kCollider && kCollider < kXrKit && kXrKit < kDefault);

/// A priority by its name in the code, for the test that merges the engine's
/// and the game's tables into one line.
struct NamedPriority {
  const char* name;
  int value;
};
inline constexpr NamedPriority kNamed[] = {
    {"engine::order::kRigidbody", kRigidbody},
    {"engine::order::kCollider", kCollider},
    {"engine::order::kXrKit", kXrKit},
    {"engine::order::kDefault", kDefault},
};

}  // namespace engine::order
