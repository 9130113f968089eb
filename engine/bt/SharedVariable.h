#pragma once
// Typed values that several tasks of one tree read and write by name.
//
// A tree asset declares its variables ({"name": "target", "type": "SharedGameObject"});
// each BehaviorTree instance owns its own copies. A task field of type
// Shared<V> is either bound to one of them ({"variable": "target"}), holds a
// value of its own (a plain JSON value), or is unbound (null, or left out
// with no default). Reading an unbound field yields no variable at all, which
// the tasks answer with Failure.
//
// Kinds: the engine's SharedGameObject, SharedTransform, SharedVector3,
// SharedFloat, SharedInt and SharedString (below); the game adds its own with
// VariableKinds::Register<V>("Name").
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace engine::bt {

struct VariableKind;

/// One shared value. Subclass SharedVariableOf<T>, not this.
class SharedVariable {
 public:
  virtual ~SharedVariable() = default;
  /// The kind it was made as (set by the kind's factory).
  const VariableKind* kind() const { return kind_; }
  /// The name the tree declared it under; empty for a task's own value.
  const std::string& name() const { return name_; }
  /// False when it holds nothing: an object kind with no live object, a list kind with no list.
  virtual bool HoldsValue() const { return true; }

 private:
  friend struct VariableKind;
  friend class TreeInstance;
  const VariableKind* kind_ = nullptr;
  std::string name_;
};

/// A shared variable holding a T in `value`.
template <class T>
class SharedVariableOf : public SharedVariable {
 public:
  using ValueType = T;
  T value{};
};

class SharedGameObject : public SharedVariableOf<Handle<GameObject>> {
 public:
  bool HoldsValue() const override { return static_cast<bool>(value); }
};
class SharedTransform : public SharedVariableOf<Handle<Transform>> {
 public:
  bool HoldsValue() const override { return static_cast<bool>(value); }
};
class SharedVector3 : public SharedVariableOf<Vector3> {};
class SharedFloat : public SharedVariableOf<float> {};
class SharedInt : public SharedVariableOf<int> {};
class SharedString : public SharedVariableOf<std::string> {};

/// How a kind is made and read from a tree file.
struct VariableKind {
  std::string name;
  std::type_index index = typeid(void);
  std::function<std::unique_ptr<SharedVariable>()> factory;
  /// Reads a value into v; false with c.error on a value of the wrong shape.
  std::function<bool(SharedVariable& v, const Json& j, LoadContext& c)> load;
  /// A new variable of this kind with its default value.
  std::unique_ptr<SharedVariable> Make() const {
    auto v = factory();
    v->kind_ = this;
    return v;
  }
};

namespace detail {
/// V declares `static bool LoadValue(const Json&, typename V::ValueType&, LoadContext&)`.
template <class V>
concept HasLoadValue = requires(const Json& j, typename V::ValueType& t, LoadContext& c) {
  V::LoadValue(j, t, c);
};
}  // namespace detail

/// The kinds tree files may declare, by name. Registration outlives worlds.
class VariableKinds {
 public:
  /// Registers V (a SharedVariableOf<T>) under name; its values load through
  /// V::LoadValue when it has one, else through the field codec of T.
  template <class V>
  static void Register(const std::string& name) {
    VariableKind& k = Entry(name, typeid(V));
    k.factory = [] { return std::unique_ptr<SharedVariable>(new V()); };
    k.load = [](SharedVariable& v, const Json& j, LoadContext& c) {
      if constexpr (detail::HasLoadValue<V>)
        return V::LoadValue(j, static_cast<V&>(v).value, c);
      else
        return FieldCodec<typename V::ValueType>::Load(j, static_cast<V&>(v).value, c);
    };
  }
  static const VariableKind* Find(const std::string& name);
  /// The kind registered for V, or null.
  template <class V>
  static const VariableKind* Of() {
    return FindIndex(typeid(V));
  }
  static const VariableKind* FindIndex(std::type_index index);

 private:
  static VariableKind& Entry(const std::string& name, std::type_index index);
};

/// A task's field of a shared kind: a view of a tree variable, a value of its
/// own, or nothing. Tasks read it in their tick; reading never allocates.
template <class V>
class Shared {
 public:
  Shared() = default;
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  /// The variable, or null when unbound.
  V* get() const { return var_; }
  V* operator->() const { return var_; }
  bool bound() const { return var_ != nullptr; }
  /// Bound and holding a value (a live object, a list).
  bool holds() const { return var_ && var_->HoldsValue(); }

  /// Binds to a tree's variable (build time).
  void Bind(V* v) {
    own_.reset();
    var_ = v;
  }
  /// Gives the field a value of its own, as a new variable holding it.
  void Own(typename V::ValueType value) {
    own_ = std::make_unique<V>();
    own_->value = std::move(value);
    var_ = own_.get();
  }
  /// Unbinds (what a task's reset step does to a field that starts as none).
  void Unbind() {
    own_.reset();
    var_ = nullptr;
  }
  /// Takes an owned variable made by the tree builder.
  void Adopt(std::unique_ptr<V> v) {
    own_ = std::move(v);
    var_ = own_.get();
  }

 private:
  V* var_ = nullptr;
  std::unique_ptr<V> own_;
};

/// Registers the engine's kinds (idempotent).
void RegisterBuiltinVariableKinds();

}  // namespace engine::bt
