#pragma once
// Where each tunable quantity lives in the game state: the physic material a
// friction or bounciness quantity edits, and the float of the others.
#include "game/core/state/DataStorage.h"
#include "game/gameplay/debug/CurrentlyEditingDebugType.h"

namespace game::tuning {

/// A friction quantity (Ball, PreHit, PostHit, Ground).
bool IsFriction(CurrentlyEditingDebugType t);
/// A bounciness quantity.
bool IsBounciness(CurrentlyEditingDebugType t);
/// Block_Mass or Ball_Mass.
bool IsMass(CurrentlyEditingDebugType t);
/// The material a friction or bounciness quantity edits; null for the others
/// or when the game state has none.
engine::PhysicMaterial* MaterialOf(DataStorage& ds, CurrentlyEditingDebugType t);
/// Ball_Velocity, Block_Mass or Ball_Mass; null for the material quantities.
float* ValueOf(DataStorage& ds, CurrentlyEditingDebugType t);
/// What a display shows: a material's dynamic friction or bounciness, or the value.
float Shown(DataStorage& ds, CurrentlyEditingDebugType t);
/// The general number format with at most seven significant digits.
std::string Format(float v);

}  // namespace game::tuning
