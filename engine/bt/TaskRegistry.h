#pragma once
// Task types by name, with the fields tree files may set. Registration is
// explicit and outlives worlds:
//   TaskRegistry::Register<Wait>("Wait").Field("waitTime", &Wait::waitTime);
// A field is a plain value (any type with a field codec, engine/core/Fields.h)
// or a Shared<V> (SharedVariable.h): {"variable": "name"} binds it to the
// tree's variable of that name, which must be of kind V; null unbinds it;
// any other value becomes the field's own value.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace engine::bt {

enum class TaskKind { Action, Conditional, Composite, Decorator };

/// What a field loader sees: where it is, and the tree's variables by name.
struct BuildContext {
  LoadContext& load;
  const std::unordered_map<std::string, SharedVariable*>& variables;
};

namespace detail {
/// Binds or fills a shared field; false with ctx.load.error.
bool LoadSharedField(const Json& j, const VariableKind* kind, SharedVariable*& bound,
                     std::unique_ptr<SharedVariable>& own, BuildContext& ctx);
template <class T>
struct IsShared : std::false_type {};
template <class V>
struct IsShared<Shared<V>> : std::true_type {
  using Var = V;
};
}  // namespace detail

struct TaskField {
  std::string name;
  /// A tree file that leaves a required field out does not load.
  bool required = false;
  std::function<bool(Task&, const Json&, BuildContext&)> load;
};

struct TaskType {
  std::string name;
  TaskKind kind = TaskKind::Action;
  std::function<std::unique_ptr<Task>()> factory;
  std::vector<TaskField> fields;
  const TaskField* FindField(const std::string& n) const {
    for (const TaskField& f : fields)
      if (f.name == n) return &f;
    return nullptr;
  }
};

template <class T>
class TaskBuilder {
 public:
  explicit TaskBuilder(TaskType& t) : t_(t) {}
  /// A field tree files may set; left out, it keeps what the task's reset step gave it.
  template <class M, class Owner, class = std::enable_if_t<std::is_base_of_v<Owner, T>>>
  TaskBuilder& Field(const char* name, M Owner::*member) {
    Add(name, member, false);
    return *this;
  }
  /// A field every node of this type must set.
  template <class M, class Owner, class = std::enable_if_t<std::is_base_of_v<Owner, T>>>
  TaskBuilder& Required(const char* name, M Owner::*member) {
    Add(name, member, true);
    return *this;
  }

 private:
  template <class M, class Owner>
  void Add(const char* name, M Owner::*member, bool required) {
    TaskField f;
    f.name = name;
    f.required = required;
    f.load = [member](Task& task, const Json& j, BuildContext& ctx) {
      M& field = static_cast<Owner&>(static_cast<T&>(task)).*member;
      if constexpr (detail::IsShared<M>::value) {
        using V = typename detail::IsShared<M>::Var;
        SharedVariable* bound = nullptr;
        std::unique_ptr<SharedVariable> own;
        if (!detail::LoadSharedField(j, VariableKinds::Of<V>(), bound, own, ctx)) return false;
        if (own)
          field.Adopt(std::unique_ptr<V>(static_cast<V*>(own.release())));
        else if (bound)
          field.Bind(static_cast<V*>(bound));
        else
          field.Unbind();
        return true;
      } else {
        return FieldCodec<M>::Load(j, field, ctx.load);
      }
    };
    for (TaskField& e : t_.fields)
      if (e.name == f.name) {
        e = std::move(f);
        return;
      }
    t_.fields.push_back(std::move(f));
  }
  TaskType& t_;
};

class TaskRegistry {
 public:
  /// Registers T (default-constructible) under name; again replaces the earlier declaration.
  template <class T>
  static TaskBuilder<T> Register(const std::string& name) {
    static_assert(std::is_base_of_v<Task, T>, "TaskRegistry::Register<T>: T must be a task");
    TaskType& t = Types()[name];
    t.name = name;
    t.fields.clear();
    t.factory = [] { return std::unique_ptr<Task>(new T()); };
    if constexpr (std::is_base_of_v<Decorator, T>)
      t.kind = TaskKind::Decorator;
    else if constexpr (std::is_base_of_v<Composite, T>)
      t.kind = TaskKind::Composite;
    else if constexpr (std::is_base_of_v<Conditional, T>)
      t.kind = TaskKind::Conditional;
    else
      t.kind = TaskKind::Action;
    return TaskBuilder<T>(t);
  }
  static const TaskType* Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
  }

 private:
  static std::map<std::string, TaskType>& Types();
};

}  // namespace engine::bt
