/*
 * Fills the optional list variable from code or from a tree file; an empty list still counts as
 * held, null does not.
 */
#include "game/gameplay/ai/SharedVector3List.h"

#include <nlohmann/json.hpp>

namespace game {

std::unique_ptr<SharedVector3List> SharedVector3List::From(std::vector<engine::Vector3> list) {
  auto v = std::make_unique<SharedVector3List>();
  v->value = std::move(list);
  return v;
}

bool SharedVector3List::LoadValue(const engine::Json& j, ValueType& v, engine::LoadContext& c) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  // Parsed into a local first, so a failed load leaves v untouched.
  std::vector<engine::Vector3> list;
  if (!engine::FieldCodec<std::vector<engine::Vector3>>::Load(j, list, c)) return false;
  v = std::move(list);
  return true;
}

}  // namespace game
