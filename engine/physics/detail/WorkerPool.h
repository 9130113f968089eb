#pragma once
// A small pool of threads of our own for the physics step (Debian's Bullet is
// built without its task scheduler). The calling thread works too: Run hands
// out tasks one at a time to whoever is free, so a pool thread the machine is
// slow to wake costs at most the tasks it took, never the whole step.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::detail {

class WorkerPool {
 public:
  /// A task: run(worker, task), worker 0 being the calling thread and 1..n-1
  /// the pool's threads (each worker index runs on one thread at a time, so
  /// per-worker scratch indexed by it needs no lock).
  struct Job {
    virtual ~Job() = default;
    virtual void Run(int worker, int task) = 0;
    /// Runs on the calling thread alone, once per Run, while the pool's
    /// threads take the first tasks (work that must stay on that thread).
    virtual void OnCaller() {}
  };

  /// threads counts the calling thread; the pool's own threads start on the
  /// first Run that has more than one task, and stop when the pool is destroyed.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int threads() const { return threads_; }

  /// Runs job for every task in [0, tasks) and returns once all have run. Only
  /// one thread may call Run at a time (the physics step's own).
  void Run(Job& job, int tasks);

 private:
  void Start();
  void Loop(int worker);
  void Drain(Job& job, int worker);

  int threads_ = 1;
  std::vector<std::thread> pool_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  // Guarded by mutex_: the job of the current round, which round it is, how
  // many pool threads are inside a round.
  Job* job_ = nullptr;
  uint64_t round_ = 0;
  int busy_ = 0;
  bool stop_ = false;
  int tasks_ = 0;
  std::atomic<int> next_{0};
  // Floating-point control of the calling thread (rounding, denormals), given
  // to the pool's threads so that a task computes the same wherever it runs.
  unsigned floatControl_ = 0;
};

/// The thread count the project asks for: n >= 1 as it stands, 0 the default,
/// min(4, cores - 1) and at least 1.
int PhysicsThreadsFor(int setting);

}  // namespace engine::detail
