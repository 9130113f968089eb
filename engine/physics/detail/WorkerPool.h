#pragma once
// A small pool of threads of our own for the physics step (Debian's Bullet is
// built without its task scheduler). The calling thread works too: Run hands
// out tasks one at a time to whoever is free, so a pool thread the machine is
// slow to wake costs at most the tasks it took, never the whole step.
//
// Rounds come close together (the two substeps of a step are a fraction of a
// millisecond apart), so a pool thread that has finished a round spins for a
// while (spinMicroseconds) before it blocks: a round that starts meanwhile
// costs no system call, neither to the thread that starts it nor to the
// threads that join it. Handing over a round takes no lock; the lock is only
// for threads that went to sleep.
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

  /// How long a pool thread waits for the next round, spinning, before it
  /// blocks. Set before the first Run.
  int spinMicroseconds = 300;

  /// Runs job for every task in [0, tasks) and returns once all have run. Only
  /// one thread may call Run at a time (the physics step's own).
  void Run(Job& job, int tasks);

  /// Tasks run by each worker so far ([0] the calling thread's); read between
  /// Runs.
  std::vector<uint64_t> TasksRun() const;

 private:
  void Start();
  void Loop(int worker);
  uint32_t WaitForRound(uint32_t seen);
  int Claim(uint32_t round, int tasks);
  void Drain(Job& job, uint32_t round, int tasks, int worker);

  int threads_ = 1;
  std::vector<std::thread> pool_;
  // The round being run: its number, job and task count, published in that
  // order (round last), and the claim word: the round in the high half, the
  // next task in the low half, so a thread still holding a past round's job
  // claims nothing of the next.
  std::atomic<uint32_t> round_{0};
  std::atomic<Job*> job_{nullptr};
  std::atomic<int> tasks_{0};
  std::atomic<uint64_t> claim_{0};
  std::atomic<int> done_{0};  // tasks of this round finished
  std::atomic<bool> stop_{false};
  // Threads that stopped spinning and sleep on wake_ (under mutex_).
  std::atomic<int> sleepers_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::atomic<uint64_t>> tasksRun_;
  // Floating-point control of the calling thread (rounding, denormals), given
  // to the pool's threads so that a task computes the same wherever it runs.
  unsigned floatControl_ = 0;
};

/// The thread count the project asks for: n >= 1 as it stands, 0 the default,
/// min(4, cores - 1) and at least 1.
int PhysicsThreadsFor(int setting);

}  // namespace engine::detail
