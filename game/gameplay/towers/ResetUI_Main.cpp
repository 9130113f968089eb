/*
 * Keeps the reset canvas in front of the transform given to Initialize, posing it again on every
 * update from that transform's current position and rotation; the tower handler is only stored
 * here, for the confirm button to read.
 */
#include "game/gameplay/towers/ResetUI_Main.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/gameplay/towers/NestedTowerHandler.h"

namespace game {

void ResetUI_Main::Reflect(engine::TypeBuilder<ResetUI_Main>& t) {
  t.Field("TowerHandler", &ResetUI_Main::TowerHandler).Field("targetFollow", &ResetUI_Main::targetFollow);
}

void ResetUI_Main::Initialize(NestedTowerHandler* handler, engine::Transform* PlayerPosition) {
  TowerHandler = handler;
  targetFollow = PlayerPosition;
}

void ResetUI_Main::OnUpdate() {
  engine::Transform* follow = targetFollow.get();
  if (!follow) {
    if (!warned_)
      engine::Log::Warning("ResetUI_Main on \"" + gameObject()->name() + "\": no targetFollow; the canvas stays put");
    warned_ = true;
    return;
  }
  // With the target at (0, 1.6, 0) and its forward at (0, 0, 1), the canvas lands at (0, 1.6, 4).
  transform()->SetPositionAndRotation(follow->position() + follow->forward() * kAhead, follow->rotation());
}

}  // namespace game
