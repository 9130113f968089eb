/*
 * Wraps a registered component type as a tree variable, made either in code by From or by name
 * from a tree file.
 */
#include "game/gameplay/ai/SharedType.h"

#include <nlohmann/json.hpp>

namespace game {

std::unique_ptr<SharedType> SharedType::From(const engine::ComponentType* type) {
  auto v = std::make_unique<SharedType>();
  v->value = type;
  return v;
}

bool SharedType::LoadValue(const engine::Json& j, ValueType& v, engine::LoadContext& c) {
  if (j.is_null()) {
    v = nullptr;
    return true;
  }
  if (!j.is_string()) return c.Fail("expected a component type's name or null");
  // The lookup result goes straight into v, so an unknown name leaves v null as well as failing
  // the load.
  v = engine::TypeRegistry::Find(j.get<std::string>());
  if (!v) return c.Fail("unknown component type \"" + j.get<std::string>() + "\"");
  return true;
}

}  // namespace game
