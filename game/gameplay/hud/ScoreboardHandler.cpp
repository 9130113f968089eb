/*
 * Copies three counts from the game state into the score texts every frame, limiting each to its
 * display range.
 */
#include "game/gameplay/hud/ScoreboardHandler.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/core/state/DataStorage.h"
#include "game/core/text/CompositeFormat.h"

namespace game {

void ScoreboardHandler::Reflect(engine::TypeBuilder<ScoreboardHandler>& t) {
  t.Field("Counter_BadGuy", &ScoreboardHandler::Counter_BadGuy)
      .Field("Counter_Balls", &ScoreboardHandler::Counter_Balls)
      .Field("Counter_Lives", &ScoreboardHandler::Counter_Lives);
}

namespace {
// The clamp touches only the text, not the game state: with a limit of 5, a value of 7 shows as 5
// and -1 as 0.
void Show(const engine::Handle<engine::ui::Text>& text, const char* pattern, int value, int high) {
  if (engine::ui::Text* t = text.get()) t->text = CompositeFormat::Format(pattern, std::clamp(value, 0, high));
}
}  // namespace

void ScoreboardHandler::OnUpdate() {
  // Retried each frame while the handle is empty, so the board may exist before the game state.
  if (!m_storage) m_storage = DataStorage::instance.get();
  DataStorage* ds = m_storage.get();
  if (!ds) return;
  Show(Counter_BadGuy, "{0}/97", ds->badGuysCountedRemaining, 97);
  Show(Counter_Balls, "{0}", ds->Balls, 99);
  Show(Counter_Lives, "{0}/5", ds->Lives, 5);
}

}  // namespace game
