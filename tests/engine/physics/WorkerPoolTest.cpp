// The physics step's worker pool: every task of a round runs once, on one
// worker index at a time, and never after its round has ended, whether the
// pool's threads are spinning for the next round or asleep.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/physics/detail/WorkerPool.h"

using engine::detail::WorkerPool;

namespace {

struct CountingJob : WorkerPool::Job {
  explicit CountingJob(int tasks, int workers, const std::atomic<int>* current, int id)
      : runs(static_cast<size_t>(tasks)), inside(static_cast<size_t>(workers)), current_(current), id_(id) {}
  void Run(int worker, int task) override {
    if (worker < 0 || worker >= static_cast<int>(inside.size())) {
      badWorker = true;
      return;
    }
    if (inside[static_cast<size_t>(worker)].exchange(true)) sharedWorker = true;
    if (current_->load() != id_) stale = true;
    runs[static_cast<size_t>(task)].fetch_add(1);
    for (int i = 0; i < 200; ++i) work.fetch_add(1, std::memory_order_relaxed);  // long enough to overlap
    inside[static_cast<size_t>(worker)].store(false);
  }
  void OnCaller() override {
    ++onCaller;
    callerThread = std::this_thread::get_id();
  }
  std::vector<std::atomic<int>> runs;
  std::vector<std::atomic<bool>> inside;
  std::atomic<int> work{0};
  std::atomic<bool> badWorker{false}, sharedWorker{false}, stale{false};
  int onCaller = 0;
  std::thread::id callerThread;

 private:
  const std::atomic<int>* current_;
  int id_;
};

// Rounds of every size, each with a job of its own that is gone once its Run
// returns; pauses between some rounds let the pool's threads fall asleep.
TEST(WorkerPool, EveryTaskOnceWhileItsRoundLasts) {
  struct Case {
    const char* what;
    int threads;
    int spinMicroseconds;
  };
  const Case cases[] = {
      {"one thread: all on the caller", 1, 300},
      {"four threads spinning between rounds", 4, 300},
      {"four threads that sleep at once", 4, 0},
      {"eight threads", 8, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkerPool pool(c.threads);
    pool.spinMicroseconds = c.spinMicroseconds;
    std::atomic<int> current{-1};
    for (int round = 0; round < 600; ++round) {
      const int tasks = round % 37;
      auto job = std::make_unique<CountingJob>(tasks, c.threads, &current, round);
      current.store(round);
      pool.Run(*job, tasks);
      current.store(-1);
      for (int t = 0; t < tasks; ++t) ASSERT_EQ(job->runs[static_cast<size_t>(t)].load(), 1) << "round " << round;
      ASSERT_FALSE(job->badWorker.load());
      ASSERT_FALSE(job->sharedWorker.load()) << "a worker index ran on two threads at once";
      ASSERT_FALSE(job->stale.load()) << "a task ran outside its round";
      ASSERT_EQ(job->onCaller, 1);
      ASSERT_EQ(job->callerThread, std::this_thread::get_id());
      if (round % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    uint64_t total = 0;
    for (uint64_t n : pool.TasksRun()) total += n;
    uint64_t expected = 0;
    for (int round = 0; round < 600; ++round) expected += static_cast<uint64_t>(round % 37);
    EXPECT_EQ(total, expected);
  }
}

}  // namespace
