#pragma once
// A shared, mutable table of colours, one per launch-speed step. The game
// state publishes its own table into Design_Constants by sharing the same
// object, so an edit through either name reaches every reader at once.
#include <memory>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Color.h"

namespace game {

using ColorTable = std::shared_ptr<std::vector<engine::Color>>;

/// A new table holding colours (white when none are given).
ColorTable MakeColorTable(std::vector<engine::Color> colours = {engine::Color::white()});

/// The entry at index, or white when the table is missing or too short
/// (a speed step outside the table must not read past its end).
engine::Color ColorAt(const ColorTable& table, int index);

}  // namespace game

namespace engine {

/// Scene files write a colour table as a plain list of colours.
template <>
struct FieldCodec<game::ColorTable> {
  static bool Load(const Json& j, game::ColorTable& v, LoadContext& c) {
    std::vector<Color> colours;
    if (!FieldCodec<std::vector<Color>>::Load(j, colours, c)) return false;
    v = std::make_shared<std::vector<Color>>(std::move(colours));
    return true;
  }
  static void Save(const game::ColorTable& v, Json& out) {
    if (v)
      FieldCodec<std::vector<Color>>::Save(*v, out);
    else
      detail::JsonSetArray(out);
  }
  /// A clone gets its own table, not the original's.
  static void Copy(const game::ColorTable& s, game::ColorTable& d, const CloneMap&) {
    d = s ? std::make_shared<std::vector<Color>>(*s) : nullptr;
  }
};

}  // namespace engine
