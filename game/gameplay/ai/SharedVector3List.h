#pragma once
// A tree variable holding a list of 3-vectors, or no list at all (a list
// task answers Failure then). Tree files write it as [[x, y, z], ...] or null.
#include <memory>
#include <optional>
#include <vector>

#include "engine/bt/SharedVariable.h"

namespace game {

class SharedVector3List : public engine::bt::SharedVariableOf<std::optional<std::vector<engine::Vector3>>> {
 public:
  bool HoldsValue() const override { return value.has_value(); }
  /// A new variable holding list.
  static std::unique_ptr<SharedVector3List> From(std::vector<engine::Vector3> list);
  static bool LoadValue(const engine::Json& j, ValueType& v, engine::LoadContext& c);
};

}  // namespace game
