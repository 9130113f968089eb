#include "game/gameplay/teleport/TeleportPoint.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/state/DataStorage.h"

namespace game {

engine::Static<engine::Event<TeleportPoint*>> TeleportPoint::OnTeleported;
engine::Static<engine::Handle<TeleportPoint>> TeleportPoint::LastTeleport;
engine::Static<bool> TeleportPoint::PointingAtTeleporter{false};
engine::Static<bool> TeleportPoint::PostReset_CanRotate{true};

void TeleportPoint::TeleportToThis(PlayerController::RotationType rotType, bool /*isFullReset*/) {
  DataStorage* ds = DataStorage::instance.get().get();
  bool wonEnd = ds && ds->GameWon && gameObject()->name() == "TeleportEnd";
  if (!wonEnd) {
    if (auto* player = engine::FindObjectOfType<PlayerController>())
      player->TeleportTo(transform()->position(), transform()->rotation(), rotType);
    else
      engine::Log::Error("TeleportPoint '" + gameObject()->name() + "': no PlayerController to place");
  }
  OnTeleported->Raise(this);
  LastTeleport = engine::Handle<TeleportPoint>(this);
}

void TeleportPoint::Reflect(engine::TypeBuilder<TeleportPoint>& t) {
  t.Base<PointerIOBJ>();
}

}  // namespace game
