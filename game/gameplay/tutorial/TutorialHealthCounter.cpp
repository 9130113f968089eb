/*
 * Turns the stored heart count into on-screen text. Updates that find no game state end early; the
 * first one that does keeps a handle to it, and later updates read the count through that handle.
 */
#include "game/gameplay/tutorial/TutorialHealthCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/state/DataStorage.h"

namespace game {

void TutorialHealthCounter::Reflect(engine::TypeBuilder<TutorialHealthCounter>& t) {
  t.Field("TutHealthCount_Text", &TutorialHealthCounter::TutHealthCount_Text);
}

void TutorialHealthCounter::OnUpdate() {
  if (!m_storage) m_storage = DataStorage::instance.get();
  const DataStorage* ds = m_storage.get();
  if (!ds) return;
  if (auto* text = TutHealthCount_Text.get()) text->text = std::to_string(std::clamp(ds->TutHeartCount, 0, 5)) + "/3";
  engine::Log::Info("Did the thing!");
}

}  // namespace game
