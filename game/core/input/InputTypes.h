#pragma once
namespace game {

/// Registers the input back ends, pointer targets, aim point and reticle with
/// the TypeRegistry, with their execution priorities (idempotent). The game
/// module calls it at start; tests call it before building their scenes.
void RegisterInputTypes();

}  // namespace game
