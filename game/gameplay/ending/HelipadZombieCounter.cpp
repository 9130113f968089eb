/*
 * Each frame turns the game state's count of downed zombies into the number still needed and
 * writes it to the sign's text; a missing game state or text is skipped.
 */
#include "game/gameplay/ending/HelipadZombieCounter.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/core/state/DataStorage.h"
#include "game/core/text/CompositeFormat.h"

namespace game {

void HelipadZombieCounter::Reflect(engine::TypeBuilder<HelipadZombieCounter>& t) {
  t.Field("Counter_ZombiesToGo", &HelipadZombieCounter::Counter_ZombiesToGo);
}

// With 80 to win, 30 down gives 50, while 97 down gives -17, which the clamp raises to 0.
int HelipadZombieCounter::ZombiesToGo(int down) {
  return std::clamp(DataStorage::kZombiesToWin - down, 0, DataStorage::kZombiesToWin);
}

void HelipadZombieCounter::OnUpdate() {
  // The sign may wake before the game state of its scene is registered.
  if (!m_storage) m_storage = DataStorage::instance.get();
  DataStorage* ds = m_storage.get();
  if (!ds) return;
  if (engine::ui::Text* text = Counter_ZombiesToGo.get())
    text->text = CompositeFormat::Format("{0}", ZombiesToGo(ds->badGuysCountedRemaining));
}

}  // namespace game
