/*
 * Builds shared colour tables and reads them through a bounds check, so a missing table or a bad
 * index gives white.
 */
#include "game/core/state/ColorTable.h"

namespace game {

ColorTable MakeColorTable(std::vector<engine::Color> colours) {
  return std::make_shared<std::vector<engine::Color>>(std::move(colours));
}

engine::Color ColorAt(const ColorTable& table, int index) {
  if (!table || index < 0 || index >= static_cast<int>(table->size())) return engine::Color::white();
  return (*table)[static_cast<size_t>(index)];
}

}  // namespace game
