#pragma once
// Behaviour attached to a state of an animator controller, told when the
// state is entered and left. Both calls run in the frame's Animate phase,
// while the animator steps (after every OnUpdate and the routines, before
// any OnLateUpdate), so anything a behaviour sets (a parameter, a flag) is
// seen by LateUpdate code in the same frame and by transitions from the
// animator's next step. Any engine call is safe there; destruction is
// deferred as usual.
//
// Controllers name behaviours in their states:
//   "behaviours": [{"type": "SetAnimatorBool", "fields": {"parameterName": "Finished", "parameterValue": true}}]
// The type must be registered with StateBehaviourRegistry; each animator
// gets its own copy of every authored behaviour.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Fields.h"

namespace engine::anim {

class Animator;

class StateBehaviour {
 public:
  virtual ~StateBehaviour() = default;
  /// When a transition into the state begins (and when the animator starts in its default state).
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  /// When the state is left: at the end of the transition out of it (in the
  /// same step for a transition without duration). info is the state left.
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

/// A behaviour type that controller files may name.
struct StateBehaviourType {
  std::string name;
  std::function<std::unique_ptr<StateBehaviour>()> factory;
  std::function<std::unique_ptr<StateBehaviour>(const StateBehaviour&)> clone;
  struct FieldDecl {
    std::string name;
    std::function<bool(StateBehaviour&, const Json&, LoadContext&)> load;
  };
  std::vector<FieldDecl> fields;
};

template <class T>
class StateBehaviourBuilder {
 public:
  explicit StateBehaviourBuilder(StateBehaviourType& t) : t_(t) {}
  /// Declares a field that controller files may set.
  template <class M>
  StateBehaviourBuilder& Field(const char* name, M T::*member) {
    t_.fields.push_back({name, [member](StateBehaviour& b, const Json& j, LoadContext& c) {
                           return FieldCodec<M>::Load(j, static_cast<T&>(b).*member, c);
                         }});
    return *this;
  }

 private:
  StateBehaviourType& t_;
};

class StateBehaviourRegistry {
 public:
  /// Registers T (default-constructible and copyable) under name; again replaces it.
  template <class T>
  static StateBehaviourBuilder<T> Register(const std::string& name) {
    StateBehaviourType& t = Types()[name];
    t.name = name;
    t.fields.clear();
    t.factory = [] { return std::unique_ptr<StateBehaviour>(new T()); };
    t.clone = [](const StateBehaviour& b) { return std::unique_ptr<StateBehaviour>(new T(static_cast<const T&>(b))); };
    return StateBehaviourBuilder<T>(t);
  }
  static const StateBehaviourType* Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
  }

 private:
  static std::map<std::string, StateBehaviourType>& Types() {
    static std::map<std::string, StateBehaviourType> t;
    return t;
  }
};

}  // namespace engine::anim
