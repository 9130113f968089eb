#pragma once
// A tree variable holding a value of any enumeration: which enumeration
// (its type identity) and the value. Tree files write {"Enum": "Value"} for an
// enumeration declared with SharedEnum::Declare<E>("Enum") (its names are its
// engine::EnumNames), or null for none.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/bt/SharedVariable.h"
#include "engine/core/EnumNames.h"

namespace game {

/// One value of some enumeration.
struct AnyEnum {
  std::type_index type = typeid(void);
  long long value = 0;
  template <class E>
  static AnyEnum Of(E e) {
    return {typeid(E), static_cast<long long>(e)};
  }
  friend bool operator==(const AnyEnum&, const AnyEnum&) = default;
};

class SharedEnum : public engine::bt::SharedVariableOf<AnyEnum> {
 public:
  bool HoldsValue() const override { return value.type != typeid(void); }
  /// A new variable holding e.
  template <class E>
  static std::unique_ptr<SharedEnum> From(E e) {
    auto v = std::make_unique<SharedEnum>();
    v->value = AnyEnum::Of(e);
    return v;
  }
  /// Lets tree files name values of E under name (idempotent).
  template <engine::NamedEnum E>
  static void Declare(const std::string& name) {
    Table& t = Tables()[name];
    t.type = typeid(E);
    t.values.clear();
    for (const auto& [n, e] : engine::EnumNames<E>::kNames) t.values.push_back({n, static_cast<long long>(e)});
  }
  static bool LoadValue(const engine::Json& j, ValueType& v, engine::LoadContext& c);

 private:
  struct Table {
    std::type_index type = typeid(void);
    std::vector<std::pair<std::string, long long>> values;
  };
  static std::map<std::string, Table>& Tables();
};

}  // namespace game
