/*
 * Pulls the velocity from the shared DataStorage instance and formats it through Reading, which
 * touches no state of its own.
 */
#include "game/core/debug/TempTouchReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "game/core/debug/DebugToolWarning.h"
#include "game/core/state/DataStorage.h"
#include "game/core/text/CompositeFormat.h"

namespace game {

void TempTouchReader::Reflect(engine::TypeBuilder<TempTouchReader>&) {}

std::string TempTouchReader::Reading(float ballVelocity) {
  return CompositeFormat::Format("Ball Velocity: < {0} >", ballVelocity);
}

void TempTouchReader::OnUpdate() {
  DataStorage* state = DataStorage::instance.get().get();
  if (!state) return WarnOnceAndSkip(warned_, *this, "TempTouchReader", "no game state");
  // The mesh is looked up again each frame, and an absent one is skipped without a warning.
  if (auto* text = GetComponent<engine::render::TextMesh>()) text->text = Reading(state->Ball_Velocity);
}

}  // namespace game
