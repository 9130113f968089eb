#pragma once
// A component: behaviour attached to a game object. The engine calls the
// virtual hooks below at fixed points (docs/architecture.md has the order).
// Every hook runs on the one game thread; any engine call is safe inside
// them, creation and destruction included (destruction is deferred).
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
struct ComponentType;
template <class T>
class TypeBuilder;  // engine/core/TypeRegistry.h: what a type's static Reflect declares
struct Collision;
class Collider;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  /// A disabled component gets no per-frame calls; its routines go on.
  bool enabled() const { return enabled_; }
  /// Runs OnEnable/OnDisable inside the call when the object is active.
  void SetEnabled(bool e);
  /// Enabled, object active in the hierarchy, and created.
  bool isActiveAndEnabled() const;

  /// Component lookups on this component's object (see GameObject).
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  /// Starts a routine owned by this component; its first step runs inside this call.
  RoutineHandle StartRoutine(Routine r);
  /// Stopping a finished or foreign routine does nothing.
  void StopRoutine(RoutineHandle h);
  void StopAllRoutines();

  /// Calls method after seconds of game time, even while disabled or inactive;
  /// destroying the component cancels it.
  template <class T>
  void Invoke(void (T::*method)(), float seconds);
  /// Cancels every pending invocation of method (or all, with no argument).
  template <class T>
  void CancelInvoke(void (T::*method)());
  void CancelInvoke();
  template <class T>
  bool IsInvoking(void (T::*method)()) const;

  const ComponentType* type() const { return type_; }
  uint64_t creationOrder() const { return seq_; }
  bool created() const { return created_; }
  bool started() const { return started_; }
  /// True from the Destroy call on this component, its object or a parent of it,
  /// until it is freed at the end of the frame.
  bool isDestroyed() const;

 protected:
  friend class World;
  friend class GameObject;
  friend class SceneBuild;

 public:
  // Lifecycle hooks, in the order they can happen. Override them in the public
  // section: the registry detects which per-frame hooks a type has.
  /// Once, the first time the object is active in the hierarchy (Awake).
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Before the first frame in which the component is enabled.
  virtual void OnStart() {}
  /// Each physics step, before the simulation; DeltaTime() is the fixed step.
  virtual void OnFixedUpdate() {}
  virtual void OnUpdate() {}
  /// After every component's OnUpdate and the animators.
  virtual void OnLateUpdate() {}
  // Contacts, delivered after each physics step (the physics layer calls these).
  // They reach disabled components too (only inactive objects and freed components
  // get none). An exit whose other side was destroyed names no collider: the
  // Collision's collider, gameObject and rigidbody are null, OnTriggerExit gets null.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// After a scene has loaded, with its build index (after created/enabled calls).
  virtual void OnLevelLoaded(int /*buildIndex*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  /// Engine hooks for modules (physics re-filters a body when the layer changes).
  virtual void OnLayerChanged() {}
  virtual void OnTransformParentChanged() {}

 private:
  void InvokeImpl(const std::string& key, float seconds, std::function<void(Component*)> call);
  void CancelInvokeImpl(const std::string& key);
  bool IsInvokingImpl(const std::string& key) const;
  template <class T>
  static std::string MethodKey(void (T::*m)());

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  uint64_t seq_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool started_ = false;
  bool destroyPending_ = false;
  bool startQueued_ = false;
  bool freed_ = false;  // about to be deleted; lists drop it at the next compaction
};

}  // namespace engine
