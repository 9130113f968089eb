#pragma once
// Component types by name: factory, execution priority, declared fields and
// the methods that scene event bindings may call. Registration is explicit
// and outlives worlds.
//
// A component type declares its fields and methods beside its class, in its
// own .cpp:
//   class Lamp : public Light {
//    public:
//     static void Reflect(engine::TypeBuilder<Lamp>& t);  // header
//   };
//   void Lamp::Reflect(engine::TypeBuilder<Lamp>& t) {      // Lamp.cpp
//     t.Base<Light>().Field("wattage", &Lamp::wattage).Method("Switch", &Lamp::Switch);
//   }
// and its module's list names it once, with its execution priority:
//   engine::TypeList().Add<Lamp>("Lamp", order::kLamp);
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

struct FieldDecl {
  std::string name;
  std::function<bool(Component*, const Json&, LoadContext&)> load;
  /// Writes the field's value into out (replacing what out held).
  std::function<void(const Component*, Json&)> save;
  std::function<void(const Component*, Component*, const CloneMap&)> copy;
};

struct ComponentType {
  std::string name;
  std::type_index index = typeid(void);
  /// Lower runs first in every per-frame phase; ties go by creation order.
  int priority = 0;
  std::function<std::unique_ptr<Component>()> factory;  // empty for abstract types
  std::vector<FieldDecl> fields;
  /// name -> std::function<void(Component*, Args...)> for event bindings.
  std::map<std::string, std::any> methods;
  /// name -> the same method called with its arguments read from a JSON list through
  /// the field codecs (scripted calls); only methods whose every argument has a codec.
  using JsonCall = std::function<bool(Component*, const Json& args, std::string& error)>;
  std::map<std::string, JsonCall> jsonCalls;
  // Which per-frame hooks the type overrides; only those join the frame lists.
  bool hasFixedUpdate = true, hasUpdate = true, hasLateUpdate = true;
  // Whether it overrides a collision or a trigger call; physics calls only those.
  bool hasCollisionCalls = true, hasTriggerCalls = true;
  const FieldDecl* FindField(const std::string& n) const;
};

template <class T>
class TypeBuilder;

namespace detail {
/// T declares a Reflect of its own (an inherited one takes a base's builder).
template <class T>
concept HasOwnReflect = requires(TypeBuilder<T>& b) {
  T::Reflect(b);
};
template <class T>
concept HasAnyReflect = requires {
  &T::Reflect;
};

/// The fields and methods T's Reflect declares, built once on first use.
template <class T>
const ComponentType& Declaration();

// An enum has a codec only once its names are declared; asking the codec itself would trip its static_assert.
template <class A>
concept HasFieldCodec = (std::is_enum_v<A> && NamedEnum<A>) ||
                        (!std::is_enum_v<A> &&
                         requires(const Json& j, A& v, LoadContext& c) { FieldCodec<A>::Load(j, v, c); });

/// Calls m on c with args (a list, or null for none) read through the field codecs.
template <class T, class... A, size_t... I>
bool CallWithJson(T* c, void (T::*m)(A...), const Json& args, std::string& error, std::index_sequence<I...>) {
  const size_t n = JsonIsNull(args) ? 0 : JsonIsArray(args) ? JsonSize(args) : size_t(-1);
  if (n != sizeof...(A)) {
    error = "takes " + std::to_string(sizeof...(A)) + " argument(s) as a list, got " +
            (JsonIsArray(args) ? std::to_string(n) : JsonDump(args));
    return false;
  }
  std::tuple<std::decay_t<A>...> values;
  LoadContext ctx;
  bool ok = true;
  ((ok = ok && (FieldCodec<std::decay_t<A>>::Load(JsonAt(args, I), std::get<I>(values), ctx) ||
                (error = "argument " + std::to_string(I) + ": " + ctx.error, false))),
   ...);
  if (ok) (c->*m)(std::get<I>(values)...);
  return ok;
}

template <class T>
void DetectHooks(ComponentType& t) {
  t.hasFixedUpdate = !std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>;
  t.hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
  t.hasLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
  using CollisionCall = void (Component::*)(const Collision&);
  using TriggerCall = void (Component::*)(Collider*);
  t.hasCollisionCalls = !std::is_same_v<decltype(&T::OnCollisionEnter), CollisionCall> ||
                        !std::is_same_v<decltype(&T::OnCollisionStay), CollisionCall> ||
                        !std::is_same_v<decltype(&T::OnCollisionExit), CollisionCall>;
  t.hasTriggerCalls = !std::is_same_v<decltype(&T::OnTriggerEnter), TriggerCall> ||
                      !std::is_same_v<decltype(&T::OnTriggerStay), TriggerCall> ||
                      !std::is_same_v<decltype(&T::OnTriggerExit), TriggerCall>;
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentType& t) : t_(t) {}
  TypeBuilder& Priority(int p) {
    t_.priority = p;
    return *this;
  }
  /// Inherits the fields and methods that base B declares in its own Reflect
  /// (B needs no registration of its own). Call it first, so a base's fields
  /// come before the type's own.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B must be a base class of T");
    static_assert(detail::HasOwnReflect<B>, "Base<B>: B must declare static void Reflect(engine::TypeBuilder<B>&)");
    const ComponentType& b = detail::Declaration<B>();
    for (const FieldDecl& f : b.fields) AddField(f);
    for (const auto& [name, m] : b.methods) t_.methods[name] = m;
    for (const auto& [name, m] : b.jsonCalls) t_.jsonCalls[name] = m;
    return *this;
  }
  /// Declares a field: the one declaration loads, inspects and clones it.
  /// member may belong to T or to a base of T.
  template <class M, class Owner, class = std::enable_if_t<std::is_base_of_v<Owner, T>>>
  TypeBuilder& Field(const char* name, M Owner::*member) {
    FieldDecl d;
    d.name = name;
    d.load = [member](Component* c, const Json& j, LoadContext& ctx) {
      return FieldCodec<M>::Load(j, static_cast<Owner&>(*static_cast<T*>(c)).*member, ctx);
    };
    d.save = [member](const Component* c, Json& out) {
      FieldCodec<M>::Save(static_cast<const Owner&>(*static_cast<const T*>(c)).*member, out);
    };
    d.copy = [member](const Component* s, Component* dst, const CloneMap& m) {
      FieldCodec<M>::Copy(static_cast<const Owner&>(*static_cast<const T*>(s)).*member,
                          static_cast<Owner&>(*static_cast<T*>(dst)).*member, m);
    };
    AddField(std::move(d));
    return *this;
  }
  /// Declares a field whose loaded value must pass valid: a value that does not
  /// fails the load with "must be <rule> (found <value>)", naming the file, the
  /// object and the field. For values the engine cannot take (a negative mass,
  /// a speed near float's limit); the check is at load only, code may set anything.
  template <class M, class Owner, class = std::enable_if_t<std::is_base_of_v<Owner, T>>>
  TypeBuilder& Field(const char* name, M Owner::*member, bool (*valid)(const M&), const char* rule) {
    Field(name, member);
    FieldDecl& d = t_.fields.back().name == name ? t_.fields.back() : *FindOwn(name);
    d.load = [member, valid, rule](Component* c, const Json& j, LoadContext& ctx) {
      M& v = static_cast<Owner&>(*static_cast<T*>(c)).*member;
      if (!FieldCodec<M>::Load(j, v, ctx)) return false;
      if (valid(v)) return true;
      return ctx.Fail(std::string("must be ") + rule + " (found " + detail::JsonDump(j) + ")");
    };
    return *this;
  }
  /// Declares a method that scene event bindings may name.
  template <class... A>
  TypeBuilder& Method(const char* name, void (T::*m)(A...)) {
    std::function<void(Component*, A...)> f = [m](Component* c, A... a) { (static_cast<T*>(c)->*m)(a...); };
    t_.methods[name] = f;
    if constexpr ((detail::HasFieldCodec<std::decay_t<A>> && ...))
      t_.jsonCalls[name] = [m](Component* c, const Json& args, std::string& error) {
        return detail::CallWithJson(static_cast<T*>(c), m, args, error, std::index_sequence_for<A...>{});
      };
    return *this;
  }

 private:
  FieldDecl* FindOwn(const std::string& name) {
    for (FieldDecl& f : t_.fields)
      if (f.name == name) return &f;
    return nullptr;
  }
  // A later declaration of the same name replaces the earlier one in place, so
  // a type may redeclare an inherited field (another default, another codec).
  void AddField(FieldDecl d) {
    for (FieldDecl& f : t_.fields)
      if (f.name == d.name) {
        f = std::move(d);
        return;
      }
    t_.fields.push_back(std::move(d));
  }
  ComponentType& t_;
};

class TypeRegistry {
 public:
  /// Registers T under name (again: the earlier declaration is replaced).
  template <class T>
  static TypeBuilder<T> Register(const std::string& name) {
    ComponentType& t = Entry(name, typeid(T));
    t.fields.clear();
    t.methods.clear();
    t.jsonCalls.clear();
    detail::DetectHooks<T>(t);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      t.factory = [] { return std::unique_ptr<Component>(new T()); };
    return TypeBuilder<T>(t);
  }
  static const ComponentType* Find(const std::string& name);
  /// The registered type of T, or an unnamed entry made on first use.
  template <class T>
  static const ComponentType& Of() {
    static const ComponentType* cached = nullptr;  // types are never removed
    if (!cached)
      cached = &ForIndex(typeid(T), [](ComponentType& t) {
        detail::DetectHooks<T>(t);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
          t.factory = [] { return std::unique_ptr<Component>(new T()); };
      });
    return *cached;
  }
  static const ComponentType& ForIndex(std::type_index idx, const std::function<void(ComponentType&)>& init);
  static std::vector<const ComponentType*> All();

 private:
  static ComponentType& Entry(const std::string& name, std::type_index idx);
};

namespace detail {
template <class T>
const ComponentType& Declaration() {
  // Held apart from the registry: a base's declaration serves its derived
  // types whether or not the base is registered under a name itself.
  static const ComponentType decl = [] {
    ComponentType t;
    t.index = typeid(T);
    TypeBuilder<T> b(t);
    T::Reflect(b);
    return t;
  }();
  return decl;
}
}  // namespace detail

/// One module's list of component types: one Add line per type. Add registers
/// the type under its name with its execution priority (lower runs first in
/// every per-frame phase) and runs its Reflect. Adding a type again replaces
/// its earlier declaration, so registering a module twice is harmless.
class TypeList {
 public:
  template <class T>
  TypeList& Add(const std::string& name, int priority) {
    static_assert(std::is_base_of_v<Component, T>, "TypeList::Add<T>: T must be a component type");
    static_assert(detail::HasOwnReflect<T> || !detail::HasAnyReflect<T>,
                  "TypeList::Add<T>: T inherits its base's Reflect; declare its own with .Base<Base>()");
    TypeBuilder<T> b = TypeRegistry::Register<T>(name);
    b.Priority(priority);
    if constexpr (detail::HasOwnReflect<T>) T::Reflect(b);
    return *this;
  }
};

}  // namespace engine
