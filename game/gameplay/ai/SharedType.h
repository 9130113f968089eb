#pragma once
// A tree variable holding a run-time type identity: a registered component
// type, or none. Tree files write the type's registered name ("Ball") or null;
// an unknown name is a load error.
#include <memory>

#include "engine/bt/SharedVariable.h"
#include "engine/core/TypeRegistry.h"

namespace game {

class SharedType : public engine::bt::SharedVariableOf<const engine::ComponentType*> {
 public:
  bool HoldsValue() const override { return value != nullptr; }
  /// A new variable holding type.
  static std::unique_ptr<SharedType> From(const engine::ComponentType* type);
  static bool LoadValue(const engine::Json& j, ValueType& v, engine::LoadContext& c);
};

}  // namespace game
