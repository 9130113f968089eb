#pragma once
// An event whose listeners can be authored in a scene file: each binding
// names an object, a component type and a method registered with
// TypeBuilder::Method. Code may add listeners at run time too.
//   "onConnected": [{"object": 4, "component": "PlayerController", "method": "OnControllerConnected"}]
#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"

namespace engine {

template <class... Args>
class SceneEvent {
 public:
  struct Binding {
    Handle<Component> target;
    std::string method;
    std::function<void(Component*, Args...)> call;
  };
  /// Calls the bound methods (skipping destroyed targets), then the code listeners.
  void Invoke(Args... args) const {
    auto bindings = bindings_;
    for (auto& b : bindings)
      if (Component* c = b.target.get()) b.call(c, args...);
    auto listeners = listeners_;
    for (auto& l : listeners) l(args...);
  }
  void AddListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
  void RemoveAllListeners() { listeners_.clear(); }
  void AddBinding(Binding b) { bindings_.push_back(std::move(b)); }
  const std::vector<Binding>& bindings() const { return bindings_; }
  int listenerCount() const { return static_cast<int>(bindings_.size() + listeners_.size()); }

 private:
  std::vector<Binding> bindings_;
  std::vector<std::function<void(Args...)>> listeners_;
};

namespace detail {
/// Looks the binding's target and registered method up; null with c.error on failure.
Component* ResolveBinding(const Json& j, LoadContext& c, const std::any** method);
}  // namespace detail

template <class... Args>
struct FieldCodec<SceneEvent<Args...>> {
  static bool Load(const Json& j, SceneEvent<Args...>& v, LoadContext& c) {
    if (!detail::JsonIsArray(j)) return c.Fail("expected a list of bindings");
    SceneEvent<Args...> out;
    for (size_t i = 0; i < detail::JsonSize(j); ++i) {
      const std::any* m = nullptr;
      const Json& b = detail::JsonAt(j, i);
      Component* target = detail::ResolveBinding(b, c, &m);
      if (!target) return c.Fail("[" + std::to_string(i) + "]: " + c.error);
      // ResolveBinding has checked that "method" is a string.
      const std::string& method = *detail::JsonStringMember(b, "method");
      auto* fn = std::any_cast<std::function<void(Component*, Args...)>>(m);
      if (!fn)
        return c.Fail("[" + std::to_string(i) + "]: method " + method +
                      " takes other arguments than this event passes");
      out.AddBinding({Handle<Component>(target), method, *fn});
    }
    v = std::move(out);
    return true;
  }
  static void Save(const SceneEvent<Args...>& v, Json& out) {
    detail::JsonSetArray(out);
    for (auto& b : v.bindings()) {
      Json& e = detail::JsonAppend(out);
      detail::SaveObjectRef(b.target.get(), detail::JsonKey(e, "target"));
      detail::JsonSetString(detail::JsonKey(e, "method"), b.method);
    }
  }
  static void Copy(const SceneEvent<Args...>& s, SceneEvent<Args...>& d, const CloneMap& m) {
    d = SceneEvent<Args...>();
    for (auto b : s.bindings()) {
      auto it = m.find(b.target.get());
      if (it != m.end()) b.target = Handle<Component>(static_cast<Component*>(it->second));
      d.AddBinding(b);
    }
  }
};

}  // namespace engine
