#pragma once
// Routines: sequences that span frames, written as C++20 coroutines that are
// member functions of the component owning them.
//
//   Routine Blink() { co_await WaitForSeconds(0.5f); ... }
//   RoutineHandle h = StartRoutine(Blink());
//
// StartRoutine runs the first step at once, up to the first wait. Waits
// resume at fixed points of the frame (see docs/architecture.md):
//   WaitForSeconds / WaitForRealSeconds, NextFrame, WaitWhile / WaitUntil: phase "RunRoutines"
//   NextFixedStep: after the physics step's events
//   EndOfFrame: phase "RunEndOfFrameRoutines"
//   WaitFor(handle): the moment the other routine ends
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Condition, Routine };

class Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();
  /// Hands the coroutine over to the scheduler (used by StartRoutine).
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_{};
};

/// Names a started routine; answers whether it still runs.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  /// True while the routine has neither finished nor been stopped.
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  uint64_t id() const { return id_; }
  friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id_ == b.id_; }

 private:
  uint64_t id_ = 0;
};

namespace detail {
/// Sets the current routine's wait; false when the wait is already over (no suspension).
bool SetWait(std::coroutine_handle<> h, WaitKind kind, double amount, std::function<bool()> cond, uint64_t other);
struct WaitAwaiter {
  WaitKind kind;
  double amount = 0;
  std::function<bool()> cond;
  uint64_t other = 0;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<> h) { return SetWait(h, kind, amount, std::move(cond), other); }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Resumes in the first frame whose scaled game time has advanced by seconds.
inline detail::WaitAwaiter WaitForSeconds(float seconds) { return {WaitKind::Seconds, seconds, {}, 0}; }
/// The same in unscaled (real) frame time.
inline detail::WaitAwaiter WaitForRealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds, {}, 0}; }
/// Resumes in the next frame's routine phase.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}, 0}; }
/// Resumes at the end of this frame (after drawing), before deferred destruction.
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}, 0}; }
/// Resumes after the next physics step has delivered its events.
inline detail::WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0, {}, 0}; }
/// Tested at the wait, then once a frame: resumes when cond is false.
inline detail::WaitAwaiter WaitWhile(std::function<bool()> cond) {
  return {WaitKind::Condition, 0, std::move(cond), 0};
}
/// Tested at the wait, then once a frame: resumes when cond is true.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> cond) {
  return {WaitKind::Condition, 0, [c = std::move(cond)] { return !c(); }, 0};
}
/// Resumes when the other routine ends (at once if it already has).
inline detail::WaitAwaiter WaitFor(RoutineHandle other) { return {WaitKind::Routine, 0, {}, other.id()}; }

}  // namespace engine
