/*
 * Holds the process-wide table of component types, keyed by C++ type and by name. Entries come
 * from Entry, which names them, or from ForIndex, which leaves them unnamed until Entry meets the
 * same type.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
// byIndex owns the types and byName only points into it. TypeRegistry::Of caches addresses, so an
// entry must not be erased or replaced by a new object.
struct Store {
  std::map<std::type_index, std::unique_ptr<ComponentType>> byIndex;
  std::map<std::string, ComponentType*> byName;
};
Store& S() {
  static Store s;
  return s;
}
}  // namespace

const FieldDecl* ComponentType::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

ComponentType& TypeRegistry::Entry(const std::string& name, std::type_index idx) {
  auto& s = S();
  auto it = s.byIndex.find(idx);
  if (it == s.byIndex.end()) {
    auto t = std::make_unique<ComponentType>();
    t->index = idx;
    it = s.byIndex.emplace(idx, std::move(t)).first;
  }
  ComponentType& t = *it->second;
  // Registering a type under a new name drops the old one, so it is listed once.
  if (!t.name.empty() && t.name != name) s.byName.erase(t.name);
  t.name = name;
  s.byName[name] = &t;
  return t;
}

const ComponentType* TypeRegistry::Find(const std::string& name) {
  auto& s = S();
  auto it = s.byName.find(name);
  return it == s.byName.end() ? nullptr : it->second;
}

const ComponentType& TypeRegistry::ForIndex(std::type_index idx, const std::function<void(ComponentType&)>& init) {
  auto& s = S();
  auto it = s.byIndex.find(idx);
  // An existing entry is returned without running init, which keeps what a registration declared.
  if (it != s.byIndex.end()) return *it->second;
  auto t = std::make_unique<ComponentType>();
  t->index = idx;
  init(*t);
  return *s.byIndex.emplace(idx, std::move(t)).first->second;
}

std::vector<const ComponentType*> TypeRegistry::All() {
  std::vector<const ComponentType*> out;
  for (auto& [n, t] : S().byName) out.push_back(t);
  return out;
}

}  // namespace engine
