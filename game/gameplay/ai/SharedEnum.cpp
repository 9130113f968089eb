/*
 * Turns a JSON pair of enumeration and value names into a typed number, using tables that Declare
 * must have filled before a tree file is loaded.
 */
#include "game/gameplay/ai/SharedEnum.h"

#include <nlohmann/json.hpp>

namespace game {

std::map<std::string, SharedEnum::Table>& SharedEnum::Tables() {
  // A function-local static is built on first use, so Declare may run during static
  // initialisation.
  static std::map<std::string, Table> t;
  return t;
}

bool SharedEnum::LoadValue(const engine::Json& j, ValueType& v, engine::LoadContext& c) {
  if (j.is_null()) {
    v = AnyEnum{};
    return true;
  }
  // The size test must precede begin(), as an empty object has no first entry.
  if (!j.is_object() || j.size() != 1 || !j.begin().value().is_string())
    return c.Fail("expected {\"Enum\": \"Value\"} or null");
  auto it = Tables().find(j.begin().key());
  if (it == Tables().end()) return c.Fail("unknown enumeration \"" + j.begin().key() + "\"");
  const std::string name = j.begin().value().get<std::string>();
  for (const auto& [n, value] : it->second.values)
    if (n == name) {
      v = AnyEnum{it->second.type, value};
      return true;
    }
  return c.Fail(it->first + " has no value \"" + name + "\"");
}

}  // namespace game
