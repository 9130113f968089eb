#pragma once
// The gameplay type list: the registration functions of the gameplay folders,
// one per folder, each defined in that folder's <Folder>Types.cpp with one
// line per component type.
namespace game {

/// Registers every component type of game/gameplay (idempotent). Called from
/// RegisterGameTypes after the core's types, before any scene loads.
void RegisterGameplayTypes();

void RegisterAiTypes();             ///< game/gameplay/ai (animator state behaviours)
void RegisterBallsTypes();          ///< game/gameplay/balls
void RegisterDebugGameplayTypes();  ///< game/gameplay/debug (the physics tuning menu)
void RegisterEndingTypes();         ///< game/gameplay/ending
void RegisterEnemiesTypes();        ///< game/gameplay/enemies
void RegisterFiguresTypes();        ///< game/gameplay/figures
void RegisterHudTypes();            ///< game/gameplay/hud
void RegisterKeysTypes();           ///< game/gameplay/keys
void RegisterPickupsTypes();        ///< game/gameplay/pickups
void RegisterPropsTypes();          ///< game/gameplay/props (motion and material helpers)
void RegisterTeleportTypes();       ///< game/gameplay/teleport
void RegisterTowersTypes();         ///< game/gameplay/towers
void RegisterTutorialTypes();       ///< game/gameplay/tutorial

}  // namespace game
