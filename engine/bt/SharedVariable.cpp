/*
 * Holds the process-wide tables of variable kinds and task types. Each is a function-local static,
 * built on first use, so it exists whenever a registration reaches it.
 */
#include "engine/bt/SharedVariable.h"

#include "engine/bt/TaskRegistry.h"

namespace engine::bt {

namespace {
std::map<std::string, VariableKind>& Kinds() {
  static std::map<std::string, VariableKind> k;  // std::map: entries never move, kinds hand out pointers
  return k;
}
}  // namespace

VariableKind& VariableKinds::Entry(const std::string& name, std::type_index index) {
  // Creates the entry the first time and finds the same one afterwards, so registering a name
  // again overwrites it in place and pointers to it stay valid.
  VariableKind& k = Kinds()[name];
  k.name = name;
  k.index = index;
  return k;
}

const VariableKind* VariableKinds::Find(const std::string& name) {
  auto it = Kinds().find(name);
  return it == Kinds().end() ? nullptr : &it->second;
}

const VariableKind* VariableKinds::FindIndex(std::type_index index) {
  // Scans in name order, so a type registered under two names yields the one that sorts first.
  for (auto& [n, k] : Kinds())
    if (k.index == index) return &k;
  return nullptr;
}

void RegisterBuiltinVariableKinds() {
  VariableKinds::Register<SharedGameObject>("SharedGameObject");
  VariableKinds::Register<SharedTransform>("SharedTransform");
  VariableKinds::Register<SharedVector3>("SharedVector3");
  VariableKinds::Register<SharedFloat>("SharedFloat");
  VariableKinds::Register<SharedInt>("SharedInt");
  VariableKinds::Register<SharedString>("SharedString");
}

std::map<std::string, TaskType>& TaskRegistry::Types() {
  static std::map<std::string, TaskType> t;
  return t;
}

}  // namespace engine::bt
