#pragma once
// The world: every loaded scene, the objects kept across loads, the frame
// loop, routines, delayed calls and the engine subsystems. One world is
// current at a time; creating one resets every game static.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Subsystem.h"

namespace engine {

struct RoutineState;
struct TemplateRef;
class AsyncOperation;

/// The phase the frame is in (docs/architecture.md, one heading each).
enum class FramePhase {
  Idle,
  BeginFrame,
  RunStarts,
  FixedUpdate,
  Update,
  RunRoutines,
  Animate,
  LateUpdate,
  Render,
  RunEndOfFrameRoutines,
  DestroyPending,
  LoadScenes
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull();

  /// Runs one frame of unscaledDt seconds through every phase.
  void Step(float unscaledDt);
  void RunFrames(int frames, float dt);
  FramePhase phase() const { return phase_; }

  // Scenes
  Scene* CreateScene(const std::string& name, int buildIndex = -1);
  /// Takes a scene built by a loader into the loaded list (the first becomes active).
  Scene* AdoptScene(std::unique_ptr<Scene> s);
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene* s) { active_ = s; }
  Scene* keptScene() { return &kept_; }
  std::vector<Scene*> loadedScenes() const;
  /// Destroys the scene's objects at once (calls included) and forgets it.
  void UnloadScene(Scene* s);

  // Objects
  void Destroy(Object* o, float delaySeconds = 0.0f);
  /// Destroys now; for tools and tests (inside a frame prefer Destroy).
  void DestroyImmediate(Object* o);
  void DontDestroyOnLoad(GameObject* go);
  /// Clones original and its children with their fields; references inside the
  /// clone point at the clone. Created and enabled run inside the call.
  GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject* original, Vector3 pos, Quaternion rot, Transform* parent = nullptr);
  const std::vector<GameObject*>& allObjects() const { return objects_; }
  const std::vector<Component*>& allComponents() const { return components_; }
  /// A number that changes whenever a component is made or freed (no world
  /// reads the same number twice, nor another world's): a caller that keeps pointers picked from allComponents()
  /// may use them for as long as it reads the same number. Safe at any time.
  uint64_t componentsVersion() const { return componentsVersion_; }

  // Routines and delayed calls (components use their own wrappers).
  RoutineHandle StartRoutine(Component* owner, Routine r);
  void StopRoutine(RoutineHandle h);
  void StopRoutinesOf(const Component* owner);
  bool IsRoutineRunning(uint64_t id) const;
  int runningRoutineCount() const;
  void AddInvoke(Component* c, const std::string& key, float seconds, std::function<void(Component*)> call);
  void CancelInvoke(const Component* c, const std::string& key);  // empty key: all of c's
  bool IsInvoking(const Component* c, const std::string& key) const;

  /// Subsystem of type T, created on first use.
  template <class T>
  T& GetSubsystem() {
    auto it = subsystems_.find(typeid(T));
    if (it == subsystems_.end()) it = AddSubsystem(typeid(T), std::make_unique<T>());
    return static_cast<T&>(*it->second);
  }
  template <class T>
  T* FindSubsystem() {
    auto it = subsystems_.find(typeid(T));
    return it == subsystems_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  /// Calls OnApplicationPause on every active component.
  void SetPaused(bool paused);

  // Engine side (GameObject, loaders, scene manager).
  void Register(GameObject* go);
  void Register(Component* c);
  /// Created and enabled calls for the components of newly active objects,
  /// in execution-priority order, then creation order.
  void ActivateBatch(const std::vector<GameObject*>& turnedOn);
  /// Created (once) and enabled calls for these components, sorted by priority then creation.
  void CreateAndEnable(std::vector<Component*> comps);
  void Deactivate(const std::vector<GameObject*>& turnedOff);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void QueueStart(Component* c) { pendingStart_.push_back(c); }
  /// Delivers OnLevelLoaded to every active component (after the scene-loaded event).
  void NotifyLevelLoaded(int buildIndex);
  std::deque<std::shared_ptr<AsyncOperation>>& asyncLoads() { return asyncLoads_; }

 private:
  using SubsystemMap = std::map<std::type_index, std::unique_ptr<Subsystem>>;
  SubsystemMap::iterator AddSubsystem(std::type_index idx, std::unique_ptr<Subsystem> s);
  // The phases of a frame, in order (docs/architecture.md).
  void BeginFrame(float unscaledDt);
  void RunStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunRoutines();
  void Animate();
  void RunLateUpdates();
  void Render();
  void RunEndOfFrameRoutines();
  void ProcessDestroyQueue();
  void LoadScenes();
  // Where in the frame a pass over the waiting routines runs; each wakes its own waits.
  enum class ResumePoint {
    RoutinePhase,    // after OnUpdate: seconds, the next frame, conditions, other routines
    EndOfFrame,      // after drawing: end-of-frame waits
    AfterFixedStep,  // after each physics step: fixed-step waits
  };
  void ResumeDue(ResumePoint at);
  void RunInvokes();
  void DestroyNow(const std::vector<Object*>& batch, bool deferredPass);
  void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
  GameObject* CloneAndActivate(const GameObject* original, Transform* parent, const Vector3* pos,
                               const Quaternion* rot);
  void Resume(RoutineState* s);
  void FinishRoutine(RoutineState* s);
  void InsertIntoFrameLists(std::vector<Component*>& started);
  void CompactLists();
  template <class Fn>
  void ForEachSubsystem(Fn&& fn);

  FramePhase phase_ = FramePhase::Idle;
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene kept_{"DontDestroyOnLoad", -1};
  Scene* active_ = nullptr;

  std::vector<GameObject*> objects_;                           // creation order, owned (roots and children)
  std::vector<Component*> components_;                         // creation order
  std::vector<Component*> fixedList_, updateList_, lateList_;  // priority, then creation order
  std::vector<Component*> pendingStart_;
  std::vector<Handle<Object>> destroyQueue_;  // handles: an entry may be freed with its parent first
  struct Delayed {
    Handle<Object> target;
    double due;
  };
  std::vector<Delayed> delayedDestroy_;
  bool needsCompact_ = false;
  uint64_t nextSeq_ = 1;
  uint64_t componentsVersion_ = 0;

  std::map<uint64_t, std::unique_ptr<RoutineState>> routines_;  // id order = start order
  uint64_t nextRoutineId_ = 1;
  uint64_t fixedStepIndex_ = 0;
  struct InvokeEntry {
    Handle<Component> target;
    std::string key;
    double due;
    int frameSet;
    std::function<void(Component*)> call;
  };
  std::vector<InvokeEntry> invokes_;

  SubsystemMap subsystems_;
  std::vector<Subsystem*> subsystemOrder_;
  uint64_t subsystemWalk_ = 0;    // counts ForEachSubsystem calls
  uint64_t subsystemsAdded_ = 0;  // counts AddSubsystem calls
  std::deque<std::shared_ptr<AsyncOperation>> asyncLoads_;
  double fixedAccumulator_ = 0;
};

// Game-facing shorthands for the current world.
inline void Destroy(Object* o, float delay = 0.0f) {
  if (o) World::Current().Destroy(o, delay);
}
inline void DontDestroyOnLoad(GameObject* go) { World::Current().DontDestroyOnLoad(go); }
inline GameObject* Instantiate(const GameObject* o, Transform* parent = nullptr) {
  return World::Current().Instantiate(o, parent);
}
inline GameObject* Instantiate(const GameObject* o, Vector3 p, Quaternion r, Transform* parent = nullptr) {
  return World::Current().Instantiate(o, p, r, parent);
}

/// First active component of type T in creation order (loaded scenes and kept objects).
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Component* c : World::Current().allComponents()) {
    if (!c || c->isDestroyed()) continue;
    if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Component* c : World::Current().allComponents()) {
    if (!c || c->isDestroyed()) continue;
    if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

}  // namespace engine
