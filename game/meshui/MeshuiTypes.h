#pragma once
// The registration function of game/meshui: the projected canvas, its
// raycaster, the followers and their compute kernel.
namespace game {

/// Registers every component type of game/meshui and the kernel
/// "UVToBarycentric" (idempotent). Called from RegisterGameTypes.
void RegisterMeshuiTypes();

}  // namespace game
