// The routine scheduler and delayed invocations of World.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// Frees the frame this object still holds, then takes over the other's handle and empties the
// source, so exactly one object ever destroys a given frame. The self check matters because
// destroying h_ first would leave nothing valid to take.
Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();  // never started
}

// Looks the id up afresh on each call, so a handle may outlive both its routine and the world;
// either case reads as not running.
bool RoutineHandle::IsRunning() const {
  World* w = World::CurrentOrNull();
  return w && id_ != 0 && w->IsRoutineRunning(id_);
}

namespace detail {
// Records on the routine's state what it waits for and when the wait was made. Returning false
// means there is nothing to wait for and no field of the state has been changed. The state pointer
// it reads is the one StartRoutine puts in the promise before the first Resume.
bool SetWait(std::coroutine_handle<> h, WaitKind kind, double amount, std::function<bool()> cond, uint64_t other) {
  auto typed = Routine::Handle::from_address(h.address());
  RoutineState* s = typed.promise().state;
  World& w = World::Current();
  switch (kind) {
    case WaitKind::Condition:
      if (!cond()) return false;  // tested at the wait: already over, go on at once
      s->keepWaiting = std::move(cond);
      break;
    case WaitKind::Routine:
      if (!w.IsRoutineRunning(other)) return false;
      s->other = other;
      break;
    case WaitKind::Seconds:
      s->wakeAt = Time::TimeDouble() + amount;
      break;
    case WaitKind::RealSeconds:
      s->wakeAt = Time::UnscaledTimeDouble() + amount;
      break;
    default:
      break;
  }
  s->wait = kind;
  // ResumeDue compares this stamp with the current frame, so even a wait of 0 seconds made in
  // frame 10 wakes in frame 11 at the earliest.
  s->frameSet = Time::FrameCount();
  s->phaseSet = static_cast<int>(w.phase());
  return true;
}
}  // namespace detail

RoutineHandle World::StartRoutine(Component* owner, Routine r) {
  // From here this function owns the coroutine frame, so the refusal below has to destroy it by
  // hand.
  Routine::Handle h = r.Release();
  if (!h) return {};
  if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Log::Error("StartRoutine: \"" + (owner && owner->gameObject() ? owner->name() : std::string("?")) +
               "\" is inactive; a routine cannot start on an inactive object");
    h.destroy();
    return {};
  }
  auto state = std::make_unique<RoutineState>();
  state->id = nextRoutineId_++;
  state->h = h;
  state->owner = owner;
  // Must be set before Resume, since the first wait inside the routine reaches its state through
  // the promise.
  h.promise().state = state.get();
  RoutineState* s = state.get();
  // The first step runs inside this call and may finish the routine, which frees s; the returned
  // handle is therefore built from this copy.
  uint64_t id = s->id;
  routines_.emplace(id, std::move(state));
  Resume(s);
  return RoutineHandle(id);
}

// Runs one step, up to the next wait or the end. The running flag keeps a nested call from
// resuming a coroutine that is not suspended, and tells StopRoutine to defer. The state may be
// gone when this returns.
void World::Resume(RoutineState* s) {
  if (s->done || s->running) return;
  s->wait = WaitKind::None;
  // Stamped per step for fixed-step waits: one made at index 7 is due once the index reaches 8.
  s->fixedSet = fixedStepIndex_;
  s->running = true;
  s->h.resume();
  s->running = false;
  if (s->h.done() || s->stopRequested) FinishRoutine(s);
}

void World::FinishRoutine(RoutineState* s) {
  uint64_t id = s->id;
  // Marked before the frame is destroyed, so destructors of the routine's locals already see it as
  // not running.
  s->done = true;
  s->h.destroy();
  routines_.erase(id);  // s is gone from here on
  // Routines waiting for this one go on at once.
  std::vector<uint64_t> waiters;
  // Ids are gathered first and looked up again below, because a resumed waiter can start, stop or
  // finish other routines and so change the map.
  for (auto& [wid, w] : routines_)
    if (w->wait == WaitKind::Routine && w->other == id) waiters.push_back(wid);
  for (uint64_t wid : waiters)
    if (auto it = routines_.find(wid); it != routines_.end()) Resume(it->second.get());
}

// Stopping counts as finishing: routines waiting on this one are resumed. A routine that stops
// itself, directly or through a call it makes, cannot have its frame destroyed while executing, so
// Resume finishes it after the step.
void World::StopRoutine(RoutineHandle h) {
  auto it = routines_.find(h.id());
  if (it == routines_.end()) return;
  RoutineState* s = it->second.get();
  if (s->running)
    s->stopRequested = true;  // ends when its current step suspends
  else
    FinishRoutine(s);
}

void World::StopRoutinesOf(const Component* owner) {
  // Collected before stopping, since StopRoutine can erase entries from the map being walked.
  std::vector<uint64_t> ids;
  for (auto& [id, s] : routines_)
    if (s->owner == owner) ids.push_back(id);
  for (uint64_t id : ids) StopRoutine(RoutineHandle(id));
}

bool World::IsRoutineRunning(uint64_t id) const {
  auto it = routines_.find(id);
  return it != routines_.end() && !it->second->done && !it->second->stopRequested;
}

// Also counts a routine whose stop is requested but whose current step has not returned, which
// IsRoutineRunning already reports as ended.
int World::runningRoutineCount() const { return static_cast<int>(routines_.size()); }

// A wait made in this frame's routine phase waits at least one frame; an
// end-of-frame wait made during this frame's end-of-frame pass waits for the
// next one; a fixed-step wait wakes after the next step, not the one it was
// made in.
void World::ResumeDue(ResumePoint at) {
  const int frame = Time::FrameCount();
  // Works from a snapshot of ids: routines started during the pass are left out, and those
  // finished by an earlier one are skipped at the lookup.
  std::vector<uint64_t> ids;
  ids.reserve(routines_.size());
  for (auto& [id, s] : routines_) ids.push_back(id);
  for (uint64_t id : ids) {
    auto it = routines_.find(id);
    if (it == routines_.end()) continue;
    RoutineState* s = it->second.get();
    if (s->running || s->done) continue;
    bool due = false;
    switch (at) {
      case ResumePoint::RoutinePhase:
        if (s->frameSet >= frame) continue;
        switch (s->wait) {
          case WaitKind::Seconds:
            // The small tolerance absorbs rounding in summed frame times, so a wake time of 1.0 is
            // met at 0.99999995 instead of one frame later.
            due = Time::TimeDouble() + 1e-7 >= s->wakeAt;
            break;
          case WaitKind::RealSeconds:
            due = Time::UnscaledTimeDouble() + 1e-7 >= s->wakeAt;
            break;
          case WaitKind::NextFrame:
            due = true;
            break;
          case WaitKind::Condition:
            due = !s->keepWaiting();
            break;
          case WaitKind::Routine:
            due = !IsRoutineRunning(s->other);
            break;
          default:
            break;
        }
        break;
      case ResumePoint::EndOfFrame:
        // Relies on the declaration order of FramePhase. A wait made during Update wakes at the
        // end of the same frame; one made in the end-of-frame pass has an equal phase and needs a
        // later frame.
        due = s->wait == WaitKind::EndOfFrame &&
              (s->frameSet < frame || s->phaseSet < static_cast<int>(FramePhase::RunEndOfFrameRoutines));
        break;
      case ResumePoint::AfterFixedStep:
        due = s->wait == WaitKind::FixedStep && s->fixedSet < fixedStepIndex_;
        break;
    }
    if (due) Resume(s);
  }
}

void World::AddInvoke(Component* c, const std::string& key, float seconds, std::function<void(Component*)> call) {
  // Holds a handle rather than a pointer, so an entry whose component has been freed is dropped by
  // RunInvokes.
  invokes_.push_back({Handle<Component>(c), key, Time::TimeDouble() + seconds, Time::FrameCount(), std::move(call)});
}

void World::CancelInvoke(const Component* c, const std::string& key) {
  invokes_.erase(
      std::remove_if(invokes_.begin(), invokes_.end(),
                     [&](const InvokeEntry& e) { return e.target.get() == c && (key.empty() || e.key == key); }),
      invokes_.end());
}

bool World::IsInvoking(const Component* c, const std::string& key) const {
  for (auto& e : invokes_)
    if (e.target.get() == c && (key.empty() || e.key == key)) return true;
  return false;
}

void World::RunInvokes() {
  const double now = Time::TimeDouble();
  const int frame = Time::FrameCount();
  // Due entries are moved out before any is called, because a call may add or cancel invokes and
  // so reallocate or shift invokes_. They run in the order they were added, not by due time.
  std::vector<InvokeEntry> due;
  for (size_t i = 0; i < invokes_.size();) {
    InvokeEntry& e = invokes_[i];
    if (!e.target) {
      invokes_.erase(invokes_.begin() + static_cast<long>(i));
    } else if (e.frameSet < frame && now + 1e-7 >= e.due) {
      due.push_back(std::move(e));
      invokes_.erase(invokes_.begin() + static_cast<long>(i));
    } else {
      // Advances only when nothing was erased; erasing has already moved the next entry into slot
      // i.
      ++i;
    }
  }
  // The handle is read again here, since an earlier call in this loop may have freed the
  // component.
  for (auto& e : due)
    if (Component* c = e.target.get()) e.call(c);
}

}  // namespace engine
