#include "engine/core/World.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Assert.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineState.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
// Set by the constructor and cleared at the very end of the destructor, so OnDestroy calls made
// during teardown can still use World::Current.
World* g_current = nullptr;

// Shared by every world, so that no two worlds' component lists ever carry the same version.
uint64_t NextComponentsVersion() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

// Per-frame order: execution priority, then creation order.
bool FrameOrder(const Component* a, const Component* b) {
  if (a->type()->priority != b->type()->priority) return a->type()->priority < b->type()->priority;
  return a->creationOrder() < b->creationOrder();
}

// The statics, the clock and the asset cache outlive any one world, but a run must
// repeat: a world starts from them cleared and clears them again as it goes, so no
// static keeps a pointer into the objects just freed and the next world reads its
// files afresh.
void ResetProcessState() {
  StaticRegistry::ResetAll();
  Time::Reset();
  Application::Reset();
  Assets::Clear();
}
}  // namespace

World::World() {
  ENGINE_ASSERT(!g_current, "only one World at a time");
  g_current = this;
  componentsVersion_ = NextComponentsVersion();
  ResetProcessState();
  Time::SetFixedDeltaTime(ProjectSettings::Get().fixedTimestep);
  kept_.loaded_ = true;
}

World::~World() {
  // Idle, so every destruction below flushes the lists at once: no frame walk is
  // left to compact after it.
  phase_ = FramePhase::Idle;
  // A load still in flight would otherwise add its objects to a world being torn down.
  SceneManager::AbortUnfinishedLoads();
  std::vector<Object*> roots;
  for (auto& s : scenes_)
    for (GameObject* go : s->roots_) roots.push_back(go);
  for (GameObject* go : kept_.roots_) roots.push_back(go);
  DestroyNow(roots, true);
  ProcessDestroyQueue();  // what those OnDestroy calls destroyed in turn
  // Routine frames are freed after the objects, whose OnDisable and OnDestroy stop
  // their own routines first, and before the subsystems their locals may point into.
  for (auto& [id, s] : routines_)
    if (s->h) s->h.destroy();
  routines_.clear();
  asyncLoads_.clear();
  // Subsystems go last: the components' OnDestroy above still reaches them (a body
  // leaves the physics world, a voice stops). The order holds raw pointers into the
  // map, so it is emptied first.
  subsystemOrder_.clear();
  subsystems_.clear();
  ResetProcessState();
  g_current = nullptr;  // only now: the teardown above may still ask for World::Current()
}

World& World::Current() {
  ENGINE_ASSERT(g_current, "no World exists");
  return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

// ---------------------------------------------------------------- the frame

void World::Step(float unscaledDt) {
  BeginFrame(unscaledDt);   // 1. time, timeline, devices latched
  RunStarts();              // 2. before-first-frame calls
  RunFixedSteps();          // 3. physics steps with their events
  RunUpdates();             // 4. OnUpdate
  RunRoutines();            // 5. routines and delayed calls fall due
  Animate();                // 6. animators
  RunLateUpdates();         // 7. OnLateUpdate
  Render();                 // 8. drawing and the sound listener
  RunEndOfFrameRoutines();  // 9. routines waiting for the end of the frame
  ProcessDestroyQueue();    // 10. deferred destruction
  LoadScenes();             // 11. asynchronous scene loading
  phase_ = FramePhase::Idle;
}

void World::BeginFrame(float unscaledDt) {
  phase_ = FramePhase::BeginFrame;
  Time::BeginFrame(unscaledDt);
  ForEachSubsystem([](Subsystem* s) { s->BeginFrame(); });
}

void World::RunUpdates() {
  phase_ = FramePhase::Update;
  // By index, with every entry checked as it comes: an update may destroy or switch
  // off a later component, which leaves a hole (null) in the list rather than
  // shifting it under the walk, and a switched-off component is not updated even in
  // the frame it was switched off. The fixed and late walks do the same.
  for (size_t i = 0; i < updateList_.size(); ++i)
    if (Component* c = updateList_[i]; c && c->enabled_ && c->gameObject_->activeInHierarchy_) c->OnUpdate();
}

void World::RunRoutines() {
  phase_ = FramePhase::RunRoutines;
  // Routines before delayed calls: a routine and an Invoke that fall due in one frame
  // always take their turns in this order, so a seeded run repeats.
  ResumeDue(ResumePoint::RoutinePhase);
  RunInvokes();
}

void World::Animate() {
  phase_ = FramePhase::Animate;
  ForEachSubsystem([](Subsystem* s) { s->Animate(Time::DeltaTime()); });
}

void World::RunLateUpdates() {
  phase_ = FramePhase::LateUpdate;
  for (size_t i = 0; i < lateList_.size(); ++i)
    if (Component* c = lateList_[i]; c && c->enabled_ && c->gameObject_->activeInHierarchy_) c->OnLateUpdate();
}

void World::Render() {
  phase_ = FramePhase::Render;
  ForEachSubsystem([](Subsystem* s) { s->Render(); });
}

void World::RunEndOfFrameRoutines() {
  phase_ = FramePhase::RunEndOfFrameRoutines;
  ResumeDue(ResumePoint::EndOfFrame);
}

void World::LoadScenes() {
  phase_ = FramePhase::LoadScenes;
  SceneManager::StepLoads();
}

void World::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames && !Application::QuitRequested(); ++i) Step(dt);
}

// At most this many physics steps per frame; time beyond them is dropped so that
// one slow frame cannot make the next one slower still.
static constexpr int kMaxFixedStepsPerFrame = 5;

void World::RunFixedSteps() {
  phase_ = FramePhase::FixedUpdate;
  const double fixed = Time::FixedDeltaTime();
  fixedAccumulator_ += Time::DeltaTime();
  int steps = 0;
  // The tolerance absorbs the rounding of summed frame times: fifty frames of one
  // step's length make fifty steps, not forty-nine and a late one.
  while (fixedAccumulator_ + 1e-7 >= fixed && steps < kMaxFixedStepsPerFrame) {
    fixedAccumulator_ -= fixed;
    ++steps;
    ++fixedStepIndex_;
    Time::EnterFixedStep(true);  // Time::DeltaTime() is the fixed step inside
    // Components first, so the forces they add act in this step's simulation; then
    // the subsystems step; then the routines waiting for a fixed step, which see
    // its result (moved bodies, contacts already reported).
    for (size_t i = 0; i < fixedList_.size(); ++i)
      if (Component* c = fixedList_[i]; c && c->enabled_ && c->gameObject_->activeInHierarchy_) c->OnFixedUpdate();
    ForEachSubsystem([&](Subsystem* s) { s->FixedStep(static_cast<float>(fixed)); });
    ResumeDue(ResumePoint::AfterFixedStep);
    Time::EnterFixedStep(false);
  }
  if (steps == kMaxFixedStepsPerFrame && fixedAccumulator_ > fixed) fixedAccumulator_ = 0;
}

void World::RunStarts() {
  phase_ = FramePhase::RunStarts;
  std::vector<Component*> deferred;
  std::vector<Component*> started;
  // Flushed in batches until none is left: an OnStart that creates objects has
  // their starts run in this same phase, so nothing waits a frame for its start.
  while (!pendingStart_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
      // Holes (destroyed while queued) sort first and are skipped below.
      if (!a || !b) return b != nullptr && a == nullptr;
      return FrameOrder(a, b);
    });
    for (Component* c : batch) {
      if (!c || c->freed_ || c->started_) continue;
      // An entry that EnableComponent queued keeps startQueued_ set while it waits, so enabling it
      // again does not queue it twice.
      if (!c->isActiveAndEnabled()) {
        deferred.push_back(c);  // starts in the first frame it is enabled again
        continue;
      }
      c->startQueued_ = false;
      c->started_ = true;
      c->OnStart();
      started.push_back(c);
    }
  }
  // pendingStart_ is empty here. Putting the inactive ones back inside the loop would keep it from
  // ending.
  pendingStart_ = std::move(deferred);
  // Joined to the per-frame lists only now, after every start: a component
  // gets its first update in the frame of its start, never before it.
  InsertIntoFrameLists(started);
}

void World::InsertIntoFrameLists(std::vector<Component*>& started) {
  if (started.empty()) return;
  // The merge below relies on sorted lists without holes, so pending holes go first.
  if (needsCompact_) CompactLists();
  // The lists are kept in frame order, so merging the new starts (sorted the same
  // way) gives what sorting a whole list would, at the cost of the new entries only.
  std::stable_sort(started.begin(), started.end(), FrameOrder);
  auto merge = [&](std::vector<Component*>& list, bool ComponentType::*flag) {
    size_t mid = list.size();
    for (Component* c : started)
      if (!c->freed_ && c->type()->*flag) list.push_back(c);
    if (list.size() != mid)
      std::inplace_merge(list.begin(), list.begin() + static_cast<long>(mid), list.end(), FrameOrder);
  };
  merge(fixedList_, &ComponentType::hasFixedUpdate);
  merge(updateList_, &ComponentType::hasUpdate);
  merge(lateList_, &ComponentType::hasLateUpdate);
}

// ---------------------------------------------------------------- lifecycle

// One counter for objects and components: the creation order breaks ties of equal
// priority everywhere, so components of one priority always run in the same order.
void World::Register(GameObject* go) {
  go->seq_ = nextSeq_++;
  objects_.push_back(go);
}

void World::Register(Component* c) {
  c->seq_ = nextSeq_++;
  componentsVersion_ = NextComponentsVersion();
  components_.push_back(c);
}

void World::ActivateBatch(const std::vector<GameObject*>& turnedOn) {
  std::vector<Component*> comps;
  for (GameObject* go : turnedOn)
    for (auto& c : go->components_)
      if (c.get() != go->transform_) comps.push_back(c.get());  // a Transform has no lifecycle calls
  CreateAndEnable(std::move(comps));
}

void World::CreateAndEnable(std::vector<Component*> comps) {
  std::stable_sort(comps.begin(), comps.end(), FrameOrder);
  // Through handles: an OnCreate may destroy a later component of the batch at once.
  std::vector<Handle<Component>> handles(comps.begin(), comps.end());
  for (auto& h : handles) {
    Component* c = h.get();
    if (!c || c->destroyPending_) continue;
    if (!c->gameObject_->activeInHierarchy_) continue;  // switched off by an earlier call
    // enabled_ is not tested here: a disabled component on an active object still gets OnCreate,
    // but not OnEnable.
    if (!c->created_) {
      c->created_ = true;
      c->OnCreate();
    }
    // Asked again: its own OnCreate may have destroyed it or switched its object off.
    if ((c = h.get()) && c->gameObject_->activeInHierarchy_ && c->enabled_) EnableComponent(c);
  }
}

// The flag pairs every OnEnable with one OnDisable however often an object is
// switched; the start is queued once, at the first enable, and never again.
void World::EnableComponent(Component* c) {
  // enabledCalled_ keeps OnEnable and OnDisable paired: a repeated enable does nothing, and
  // DisableComponent makes no call without an earlier OnEnable. It is set before the callback so
  // that a nested call returns here.
  if (c->enabledCalled_) return;
  c->enabledCalled_ = true;
  c->OnEnable();
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.push_back(c);
  }
}

void World::DisableComponent(Component* c) {
  if (!c->enabledCalled_) return;
  c->enabledCalled_ = false;
  c->OnDisable();
}

// Switching off stops the components' routines (they do not come back with the
// object) but keeps their delayed calls, which still fall due while it is off.
void World::Deactivate(const std::vector<GameObject*>& turnedOff) {
  for (GameObject* go : turnedOff) {
    // Walked by index with the size read anew, since OnDisable may change the component list.
    // Delayed calls are not cancelled here, unlike in DestroyNow, so they can still reach an
    // inactive component.
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      DisableComponent(c);
      StopRoutinesOf(c);
    }
  }
}

void World::NotifyLevelLoaded(int buildIndex) {
  std::vector<Component*> ordered;
  for (Component* c : components_)
    if (c && !c->freed_) ordered.push_back(c);
  std::stable_sort(ordered.begin(), ordered.end(), FrameOrder);
  // A snapshot of handles: a callback may destroy a later component (skipped) or make
  // new ones (not told: they were not there when the level loaded).
  std::vector<Handle<Component>> snapshot(ordered.begin(), ordered.end());
  for (auto& h : snapshot)
    if (Component* c = h.get(); c && c->isActiveAndEnabled()) c->OnLevelLoaded(buildIndex);
}

void World::SetPaused(bool paused) {
  std::vector<Handle<Component>> snapshot(components_.begin(), components_.end());
  for (auto& h : snapshot)
    if (Component* c = h.get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

// ---------------------------------------------------------------- scenes

Scene* World::CreateScene(const std::string& name, int buildIndex) {
  scenes_.push_back(std::make_unique<Scene>(name, buildIndex));
  Scene* s = scenes_.back().get();
  s->loaded_ = true;
  if (!active_) active_ = s;  // the first scene takes the objects made without one
  return s;
}

Scene* World::AdoptScene(std::unique_ptr<Scene> s) {
  s->loaded_ = true;
  scenes_.push_back(std::move(s));
  Scene* raw = scenes_.back().get();
  if (!active_) active_ = raw;
  return raw;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
  return CloneAndActivate(original, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const GameObject* original, Vector3 pos, Quaternion rot, Transform* parent) {
  return CloneAndActivate(original, parent, &pos, &rot);
}

GameObject* World::CloneAndActivate(const GameObject* original, Transform* parent, const Vector3* pos,
                                    const Quaternion* rot) {
  if (!original) return nullptr;
  // A parent decides the scene; without one the copy goes to the active scene. If that gives none,
  // an "Untitled" scene is created to hold it.
  Scene* scene = parent ? parent->gameObject()->scene() : active_;
  if (!scene) scene = CreateScene("Untitled");
  GameObject* copy = SceneBuild::Clone(original, parent, scene);
  // Placed before it is switched on, so OnCreate and OnEnable see it where it stays.
  if (pos) copy->transform()->SetPositionAndRotation(*pos, *rot);
  std::vector<GameObject*> on, off;
  copy->RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true, on, off);
  ActivateBatch(on);
  return copy;
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

void World::UnloadScene(Scene* s) {
  std::vector<Object*> roots(s->roots_.begin(), s->roots_.end());
  // Outside these phases a frame list may be walked further up the stack: the dead
  // then leave holes the walk skips, and its owner compacts afterwards.
  bool walking = phase_ != FramePhase::Idle && phase_ != FramePhase::LoadScenes && phase_ != FramePhase::DestroyPending;
  DestroyNow(roots, !walking);
  s->loaded_ = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == s; });
  // Dropped before the erase, which frees the scene and leaves s dangling. If it was active, the
  // first scene remaining in the list takes over.
  if (active_ == s) active_ = nullptr;
  if (it != scenes_.end()) scenes_.erase(it);
  // Another scene becomes active so that new objects always have one to go to.
  if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // A child cannot stay behind without its parent: the whole tree from the root moves.
  GameObject* root = go->transform_->root()->gameObject();
  if (root->scene_ == &kept_) return;
  if (Scene* s = root->scene_) s->roots_.erase(std::remove(s->roots_.begin(), s->roots_.end(), root), s->roots_.end());
  kept_.roots_.push_back(root);
  std::vector<Transform*> stack{root->transform_};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = &kept_;
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* o, float delaySeconds) {
  if (!o) return;
  // destroyPending_ stays clear until the delay is over, so the target lives on normally and may
  // still be destroyed earlier; the handle then resolves to null.
  if (delaySeconds > 0.0f) {
    delayedDestroy_.push_back({Handle<Object>(o), Time::TimeDouble() + delaySeconds});
    return;
  }
  // Queued for the end of the frame, so the object stays usable until then; the flag
  // makes a second Destroy of it in the same frame harmless.
  if (auto* go = dynamic_cast<GameObject*>(o)) {
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
  } else if (auto* c = dynamic_cast<Component*>(o)) {
    if (c->destroyPending_) return;
    if (c == c->gameObject_->transform_) {
      Log::Error("Destroy: a Transform cannot be destroyed; destroy its object (\"" + c->name() + "\")");
      return;
    }
    c->destroyPending_ = true;
  }
  destroyQueue_.push_back(Handle<Object>(o));
}

void World::DestroyImmediate(Object* o) {
  if (!o) return;
  bool walking = phase_ != FramePhase::Idle && phase_ != FramePhase::LoadScenes && phase_ != FramePhase::DestroyPending;
  DestroyNow({o}, !walking);
}

void World::ProcessDestroyQueue() {
  if (phase_ != FramePhase::Idle) phase_ = FramePhase::DestroyPending;
  const double now = Time::TimeDouble();
  // Delayed destructions that have fallen due join the queue of this same pass.
  for (size_t i = 0; i < delayedDestroy_.size();) {
    if (now + 1e-7 >= delayedDestroy_[i].due) {
      if (Object* o = delayedDestroy_[i].target.get()) Destroy(o, 0.0f);
      delayedDestroy_.erase(delayedDestroy_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  // OnDestroy may destroy more; those go in the same pass.
  while (!destroyQueue_.empty()) {
    std::vector<Handle<Object>> queued;
    queued.swap(destroyQueue_);
    std::vector<Object*> batch;
    for (auto& h : queued)
      if (Object* o = h.get()) batch.push_back(o);
    DestroyNow(batch, true);
  }
  // Clears holes left by immediate destruction earlier in the frame when the queue was empty and
  // DestroyNow did not run.
  if (needsCompact_) CompactLists();
}

void World::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform_->children()) CollectSubtree(c->gameObject(), out);
}

void World::DestroyNow(const std::vector<Object*>& batchIn, bool compactNow) {
  // Through handles: an OnDestroy may destroy a later entry of the batch immediately.
  std::vector<Handle<Object>> batch(batchIn.begin(), batchIn.end());
  std::vector<GameObject*> deadObjects;
  std::vector<Component*> deadComponents;
  std::vector<Scene*> rootsLeft;  // scenes whose roots this batch destroyed
  for (auto& h : batch) {
    Object* o = h.get();
    if (!o) continue;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      if (go->freed_) continue;
      std::vector<GameObject*> sub;
      CollectSubtree(go, sub);
      // Marked first, so a callback of the subtree that destroys a part of it again
      // finds it already going.
      for (GameObject* g : sub) g->destroyPending_ = true;
      // Disabled calls first, as if the object were switched off, then destroyed calls.
      for (GameObject* g : sub) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
          Component* c = g->components_[i].get();
          DisableComponent(c);
          StopRoutinesOf(c);
          CancelInvoke(c, {});
        }
      }
      for (GameObject* g : sub)
        for (size_t i = 0; i < g->components_.size(); ++i)
          if (Component* c = g->components_[i].get(); c->created_ && !c->freed_) {
            c->created_ = false;
            c->OnDestroy();
            StopRoutinesOf(c);
          }
      if (go->freed_) continue;  // an OnDestroy destroyed it immediately
      Transform* t = go->transform_;
      if (t->parent_) {
        auto& sib = t->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
        t->parent_ = nullptr;
      } else if (go->scene_) {
        // Taken off the scene's roots once for the whole batch, after the loop: one
        // erase per root would make tearing down a scene of n roots cost n². Lookups
        // walk the object list and skip destroyed objects, so nothing finds it meanwhile.
        if (std::find(rootsLeft.begin(), rootsLeft.end(), go->scene_) == rootsLeft.end())
          rootsLeft.push_back(go->scene_);
      }
      for (GameObject* g : sub) {
        g->activeInHierarchy_ = false;
        g->freed_ = true;
        for (auto& c : g->components_) c->freed_ = true;
        deadObjects.push_back(g);
      }
    } else if (auto* c = dynamic_cast<Component*>(o)) {
      // A component alone: the same calls in the same order as one of a whole object.
      if (c->freed_ || c == c->gameObject_->transform_) continue;
      c->destroyPending_ = true;
      DisableComponent(c);
      StopRoutinesOf(c);
      CancelInvoke(c, {});
      if (c->created_) {
        c->created_ = false;
        c->OnDestroy();
        StopRoutinesOf(c);
      }
      if (c->freed_) continue;
      c->freed_ = true;
      deadComponents.push_back(c);
    }
  }
  for (Scene* scene : rootsLeft) {
    auto& roots = scene->roots_;
    roots.erase(std::remove_if(roots.begin(), roots.end(), [](GameObject* r) { return r->freed_; }), roots.end());
  }
  if (deadObjects.empty() && deadComponents.empty()) return;
  componentsVersion_ = NextComponentsVersion();
  // Flushed at once only when no list is being walked; during a walk the freed
  // entries become holes, and the walk's owner compacts after it finishes.
  if (compactNow) {
    CompactLists();
  } else {
    // Inside a list walk: leave holes, the walk skips them; compaction comes later.
    auto hole = [](auto& list) {
      for (auto& p : list)
        if (p && p->freed_) p = nullptr;
    };
    hole(objects_);
    hole(components_);
    hole(fixedList_);
    hole(updateList_);
    hole(lateList_);
    hole(pendingStart_);
    needsCompact_ = true;
  }
  // Memory goes last, after every callback of the batch, so a pointer a callback took
  // to any member stays valid through it; the freed flag already keeps the lists and
  // lookups off them. A lone component leaves its object's list (and memory) here;
  // those of a dead object go with its delete.
  for (Component* c : deadComponents) {
    auto& list = c->gameObject_->components_;
    list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
  }
  for (GameObject* g : deadObjects) delete g;
}

void World::CompactLists() {
  auto compact = [](auto& list) {
    // remove_if keeps the relative order, so the sorted lists stay sorted, as InsertIntoFrameLists
    // needs.
    list.erase(std::remove_if(list.begin(), list.end(), [](auto* p) { return !p || p->freed_; }), list.end());
  };
  compact(objects_);
  compact(components_);
  compact(fixedList_);
  compact(updateList_);
  compact(lateList_);
  compact(pendingStart_);
  needsCompact_ = false;
}

// ---------------------------------------------------------------- subsystems

World::SubsystemMap::iterator World::AddSubsystem(std::type_index idx, std::unique_ptr<Subsystem> s) {
  auto it = subsystems_.emplace(idx, std::move(s)).first;
  subsystemOrder_.push_back(it->second.get());
  ++subsystemsAdded_;  // tells a walk in progress that the order changed under it
  // Stable: subsystems of one order run in the order they were added.
  std::stable_sort(subsystemOrder_.begin(), subsystemOrder_.end(),
                   [](Subsystem* a, Subsystem* b) { return a->order() < b->order(); });
  return it;
}

template <class Fn>
void World::ForEachSubsystem(Fn&& fn) {
  // Runs every phase of every frame, so it allocates nothing. A subsystem made
  // during the walk (a timeline event creating the input system) still gets
  // this phase: the order is re-sorted then, so the walk starts over and skips
  // the ones already stepped in it.
  const uint64_t walk = ++subsystemWalk_;
  for (bool restart = true; restart;) {
    restart = false;
    const uint64_t added = subsystemsAdded_;
    for (size_t i = 0; i < subsystemOrder_.size(); ++i) {
      Subsystem* s = subsystemOrder_[i];
      if (s->visitedWalk_ == walk) continue;
      s->visitedWalk_ = walk;
      fn(s);
      // If the list has orders 1 and 3 and the second creates one with order 2, the list becomes
      // 1, 2, 3; the walk restarts, skips 1, runs 2 and skips 3.
      if (subsystemsAdded_ != added) {
        restart = true;
        break;
      }
    }
  }
}

}  // namespace engine
