#include "engine/physics/detail/WorkerPool.h"

#include <xmmintrin.h>

#include <algorithm>
#include <chrono>

namespace engine::detail {

namespace {
using Clock = std::chrono::steady_clock;
constexpr uint64_t kLow = 0xffffffffu;
}  // namespace

WorkerPool::WorkerPool(int threads) : threads_(std::max(1, threads)), tasksRun_(static_cast<size_t>(threads_)) {}

WorkerPool::~WorkerPool() {
  stop_.store(true);
  { std::lock_guard<std::mutex> lock(mutex_); }
  wake_.notify_all();
  for (std::thread& t : pool_) t.join();
}

void WorkerPool::Start() {
  floatControl_ = _mm_getcsr();
  pool_.reserve(static_cast<size_t>(threads_ - 1));
  for (int w = 1; w < threads_; ++w) pool_.emplace_back([this, w] { Loop(w); });
}

std::vector<uint64_t> WorkerPool::TasksRun() const {
  std::vector<uint64_t> out;
  for (const auto& n : tasksRun_) out.push_back(n.load(std::memory_order_relaxed));
  return out;
}

// The next task of the round, or -1 once the round has none left (or has
// ended: its claim word names a later round).
int WorkerPool::Claim(uint32_t round, int tasks) {
  uint64_t c = claim_.load();
  for (;;) {
    if (static_cast<uint32_t>(c >> 32) != round || static_cast<int>(c & kLow) >= tasks) return -1;
    if (claim_.compare_exchange_weak(c, c + 1)) return static_cast<int>(c & kLow);
  }
}

void WorkerPool::Drain(Job& job, uint32_t round, int tasks, int worker) {
  for (int t = Claim(round, tasks); t >= 0; t = Claim(round, tasks)) {
    job.Run(worker, t);
    tasksRun_[static_cast<size_t>(worker)].fetch_add(1, std::memory_order_relaxed);
    done_.fetch_add(1, std::memory_order_release);
  }
}

void WorkerPool::Run(Job& job, int tasks) {
  if (threads_ == 1 || tasks <= 1) {
    job.OnCaller();
    for (int t = 0; t < tasks; ++t) job.Run(0, t);
    tasksRun_[0].fetch_add(static_cast<uint64_t>(std::max(0, tasks)), std::memory_order_relaxed);
    return;
  }
  if (pool_.empty()) Start();
  // Every task of the last round is done, so no thread is inside one: a
  // thread that still holds the last round's job finds the claim word moved
  // on and claims nothing.
  const uint32_t round = round_.load(std::memory_order_relaxed) + 1;
  done_.store(0);
  claim_.store(static_cast<uint64_t>(round) << 32);
  job_.store(&job);
  tasks_.store(tasks);
  round_.store(round);
  if (sleepers_.load() > 0) {
    // A sleeper checks the round under the mutex: taking it here means it
    // either saw the new round or is waiting and gets the call.
    { std::lock_guard<std::mutex> lock(mutex_); }
    wake_.notify_all();
  }
  job.OnCaller();
  Drain(job, round, tasks, 0);
  // Every task is claimed; wait for those the pool's threads still run (the
  // acquire pairs with their release, so their writes are ours from here).
  for (int spins = 0; done_.load(std::memory_order_acquire) < tasks; ++spins) {
    if (spins < 4096)
      _mm_pause();
    else
      std::this_thread::yield();
  }
}

uint32_t WorkerPool::WaitForRound(uint32_t seen) {
  const auto until = Clock::now() + std::chrono::microseconds(spinMicroseconds);
  for (int spins = 1;; ++spins) {
    const uint32_t r = round_.load(std::memory_order_acquire);
    if (r != seen || stop_.load(std::memory_order_relaxed)) return r;
    _mm_pause();
    if (spins % 64 == 0 && Clock::now() > until) break;
  }
  // Counted as a sleeper before the last look at the round: a Run that starts
  // after that look sees the count and wakes us.
  sleepers_.fetch_add(1);
  std::unique_lock<std::mutex> lock(mutex_);
  wake_.wait(lock, [&] { return round_.load() != seen || stop_.load(); });
  sleepers_.fetch_sub(1);
  return round_.load();
}

void WorkerPool::Loop(int worker) {
  _mm_setcsr(floatControl_);
  uint32_t seen = 0;
  for (;;) {
    const uint32_t round = WaitForRound(seen);
    if (stop_.load()) return;
    seen = round;
    // Read after the round: if they belong to a later round already, that
    // round's claim word was published before them and the claim fails.
    Job* job = job_.load();
    const int tasks = tasks_.load();
    if (job) Drain(*job, round, tasks, worker);
  }
}

int PhysicsThreadsFor(int setting) {
  if (setting >= 1) return setting;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
}

}  // namespace engine::detail
