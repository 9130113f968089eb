#pragma once
// The level's gates: flags that one gameplay area sets and that core and
// lower areas read (the launcher, the teleport points, the rig, the opening).
// They live here, below every reader, so that no reader includes the area
// that owns the flag; the owner keeps the flag under its own name as a
// reference to the one here (TeleportWinObserver::PlayingEndAnimation is
// LevelGates::PlayingEndAnimation). Each starts again with every world.
#include "engine/core/Static.h"

namespace game {

struct LevelGates {
  /// An ending is playing: the launcher, the teleport points, the ambush
  /// countdown and the tower handler's test key hold still. Set by
  /// TeleportWinObserver for the length of an ending; false at start.
  static engine::Static<bool> PlayingEndAnimation;
  /// The help card is open. Set by TutorialCardMenu; false at start.
  static engine::Static<bool> ShowingTutorialCard;
  /// The help card may open. The opening and the endings shut it for their
  /// length; true at start.
  static engine::Static<bool> CanShowTutorialCard;
  /// The help card closed in this frame, so the press that closed it neither
  /// turns, steps the speed, fires nor teleports. Set and cleared by
  /// TutorialCardMenu; false at start.
  static engine::Static<bool> closedThisFrame;
  /// The pointer rests on a teleport point: the launcher holds its fire and
  /// the reticle shows the teleport colour. Set by TeleportPoint; false at start.
  static engine::Static<bool> PointingAtTeleporter;
  /// Snap turning is allowed; shut by a level reset until the game state's
  /// rotation blocker opens it again. True at start.
  static engine::Static<bool> PostReset_CanRotate;
  /// The launcher may fire. Shut by the opening, the teleport move and the
  /// help card; true at start.
  static engine::Static<bool> CanFire;
  /// The opening's shooting gallery has ended. Set by its skip button and by
  /// the opening, cleared when a gallery is created; false at start.
  static engine::Static<bool> TutorialFinished;
};

}  // namespace game
