/*
 * Runs the timeline events that need no input device: calling a component's method by name, and
 * pausing or resuming the world. A call travels from its "NAME.METHOD" text to a live component,
 * then to that type's jsonCalls entry, which reads the arguments and runs the method. A step that
 * fails writes its reason into error and returns false, and nothing is cached between events, so a
 * target is looked up anew for each call.
 */
#include "engine/core/TimelineActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

const ComponentType::JsonCall* FindCall(const Component* c, const std::string& method) {
  if (!c || !c->type()) return nullptr;
  auto it = c->type()->jsonCalls.find(method);
  return it == c->type()->jsonCalls.end() ? nullptr : &it->second;
}

// The component a call names: by type first (like a scene binding's "component"),
// then by object name. Holes left by a destroy inside this frame are skipped.
Component* FindTarget(const std::string& name, const std::string& method, std::string& error) {
  World& w = World::Current();
  bool isType = TypeRegistry::Find(name) != nullptr;
  if (isType)
    for (Component* c : w.allComponents())
      if (c && c->type() && c->type()->name == name) return c;
  // A registered type with no live component also falls through to here, so an object of the same
  // name can still answer.
  for (GameObject* go : w.allObjects()) {
    if (!go || go->name() != name) continue;
    for (const auto& c : go->components())
      if (FindCall(c.get(), method)) return c.get();
    // The first object with the name decides; a later one of the same name is not tried.
    error = "the object \"" + name + "\" has no component with a method \"" + method + "\"";
    return nullptr;
  }
  error = isType ? "no " + name + " exists now"
                 : "\"" + name + "\" is neither a component type nor an object that exists now";
  return nullptr;
}

}  // namespace

bool ApplyCallAction(const Json& e, std::string& error) {
  auto m = e.find("method");
  if (m == e.end() || !m->is_string()) {
    error = "\"call\": needs \"method\": \"NAME.METHOD\" (a component type or object name, a registered method)";
    return false;
  }
  const std::string spec = m->get<std::string>();
  // The last dot splits, so "Door.Left.Open" gives the name "Door.Left" and the method "Open".
  const size_t dot = spec.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == spec.size()) {
    error = "\"call\": \"method\" must be NAME.METHOD, not \"" + spec + "\"";
    return false;
  }
  const std::string name = spec.substr(0, dot), method = spec.substr(dot + 1);
  Component* target = FindTarget(name, method, error);
  if (!target) {
    error = "\"call\" " + spec + ": " + error;
    return false;
  }
  const ComponentType::JsonCall* call = FindCall(target, method);
  if (!call) {
    // Only a target found by type gets here, since the object search already requires a JSON call.
    bool bindable = target->type()->methods.count(method) != 0;
    error = "\"call\" " + spec + ": " + target->type()->name +
            (bindable ? " has the method, but its arguments cannot be written in a timeline"
                      : " has no registered method \"" + method + "\"");
    return false;
  }
  // A null Json counts as zero arguments, so a method without parameters needs no "args".
  static const Json kNoArgs;
  auto args = e.find("args");
  std::string why;
  if (!(*call)(target, args == e.end() ? kNoArgs : *args, why)) {
    error = "\"call\" " + spec + ": " + why;
    return false;
  }
  return true;
}

void AddCoreTimelineActions(std::map<std::string, Timeline::Action>& actions) {
  actions["call"] = [](const Json& e, std::string& error) { return ApplyCallAction(e, error); };
  actions["pause"] = [](const Json&, std::string&) {
    World::Current().SetPaused(true);
    return true;
  };
  actions["resume"] = [](const Json&, std::string&) {
    World::Current().SetPaused(false);
    return true;
  };
}

}  // namespace engine
