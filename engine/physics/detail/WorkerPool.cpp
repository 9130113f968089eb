#include "engine/physics/detail/WorkerPool.h"

#include <xmmintrin.h>

#include <algorithm>

namespace engine::detail {

WorkerPool::WorkerPool(int threads) : threads_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : pool_) t.join();
}

void WorkerPool::Start() {
  floatControl_ = _mm_getcsr();
  pool_.reserve(static_cast<size_t>(threads_ - 1));
  for (int w = 1; w < threads_; ++w) pool_.emplace_back([this, w] { Loop(w); });
}

void WorkerPool::Drain(Job& job, int worker) {
  for (int t = next_.fetch_add(1, std::memory_order_relaxed); t < tasks_;
       t = next_.fetch_add(1, std::memory_order_relaxed))
    job.Run(worker, t);
}

void WorkerPool::Run(Job& job, int tasks) {
  if (threads_ == 1 || tasks <= 1) {
    job.OnCaller();
    for (int t = 0; t < tasks; ++t) job.Run(0, t);
    return;
  }
  if (pool_.empty()) Start();
  {
    // A pool thread that joined the last round late may still be looking for
    // a task of it: the next round starts once every one has left.
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return busy_ == 0; });
    job_ = &job;
    tasks_ = tasks;
    next_.store(0, std::memory_order_relaxed);
    ++round_;
  }
  wake_.notify_all();
  job.OnCaller();
  Drain(job, 0);
  // Every task is taken; those the pool's threads took are done once the
  // threads are out of the round (the mutex orders their writes before ours).
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return busy_ == 0; });
  job_ = nullptr;
}

void WorkerPool::Loop(int worker) {
  _mm_setcsr(floatControl_);
  uint64_t seen = 0;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || (round_ != seen && job_); });
    if (stop_) return;
    seen = round_;
    Job* job = job_;
    ++busy_;
    lock.unlock();
    Drain(*job, worker);
    lock.lock();
    if (--busy_ == 0) idle_.notify_all();
  }
}

int PhysicsThreadsFor(int setting) {
  if (setting >= 1) return setting;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 1, 4);
}

}  // namespace engine::detail
