#pragma once
namespace game {

/// Registers the gameplay component types that exist so far with the
/// TypeRegistry (idempotent). The game module calls it at start.
void RegisterGameplayShellTypes();

}  // namespace game
