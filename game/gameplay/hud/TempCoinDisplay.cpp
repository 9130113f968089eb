/*
 * Writes the coin count into this object's text mesh every frame, fetching state and mesh afresh
 * and skipping the frame if either is missing.
 */
#include "game/gameplay/hud/TempCoinDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/core/state/DataStorage.h"
#include "game/core/text/CompositeFormat.h"

namespace game {

void TempCoinDisplay::OnUpdate() {
  DataStorage* ds = DataStorage::instance.get().get();
  auto* mesh = gameObject()->GetComponent<engine::render::TextMesh>();
  if (ds && mesh) mesh->text = CompositeFormat::Format("Coins: < {0} >", ds->Coins);
}

}  // namespace game
