#pragma once
// A pointer-selectable teleport destination. For now only what the player
// core reads and writes: the level-wide statics and the arrival event. The
// selection, visibility and ambush rules come with the teleport gameplay.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "game/core/input/PointerIOBJ.h"
#include "game/core/player/PlayerController.h"

namespace game {

class TeleportPoint : public PointerIOBJ {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<TeleportPoint>& t);

  /// Handler type of OnTeleported: the selected (or placing) point.
  using TeleportEvent = std::function<void(TeleportPoint* point)>;

  /// Raised when a point is selected, when the start point places the player and
  /// by TeleportToThis; handlers run before LastTeleport changes.
  static engine::Static<engine::Event<TeleportPoint*>> OnTeleported;
  /// The point most recently selected or placed with TeleportToThis; none at start.
  static engine::Static<engine::Handle<TeleportPoint>> LastTeleport;
  /// The pointer rests on a teleport point: the launcher holds fire and the reticle turns cyan.
  static engine::Static<bool> PointingAtTeleporter;
  /// Snap turning allowed; cleared by the level resets and set again 1.5 s later.
  static engine::Static<bool> PostReset_CanRotate;

  /// Places the player on this point at once (no fade, no delay), raises
  /// OnTeleported with it, then makes it LastTeleport. A won "TeleportEnd"
  /// does not move the player. isFullReset is not used. Safe in any per-frame call.
  void TeleportToThis(PlayerController::RotationType rotType, bool isFullReset);
};

}  // namespace game
