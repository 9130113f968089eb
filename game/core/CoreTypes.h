#pragma once
// The registration functions of the core's folders, one per folder, each
// defined in that folder's <Folder>Types.cpp with one line per component type.
// RegisterCoreTypes calls them in an order where every base comes first.
namespace game {

/// Registers every component type of game/core (idempotent). Called from
/// RegisterGameTypes, before any scene loads.
void RegisterCoreTypes();

void RegisterAudioTypes();     ///< game/core/audio
void RegisterBootTypes();      ///< game/core/boot
void RegisterDebugTypes();     ///< game/core/debug
void RegisterEffectsTypes();   ///< game/core/effects
void RegisterInputTypes();     ///< game/core/input
void RegisterPlatformTypes();  ///< game/core/platform
void RegisterPlayerTypes();    ///< game/core/player
void RegisterStateTypes();     ///< game/core/state
void RegisterTextTypes();      ///< game/core/text

}  // namespace game
