#pragma once
// Figures shared by the physics benchmarks: thread CPU time and the
// percentiles of a run.
#include <time.h>

#include <algorithm>
#include <vector>

namespace bench {

// Thread CPU time: the machine the benchmarks run on is shared, and the time
// another process holds the core must not count as a step's or a frame's.
inline double ThreadMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Figures {
  double p50 = 0, p99 = 0, max = 0;
};

/// p50, p99 and the largest of v (all zero when v is empty).
inline Figures Percentiles(std::vector<double> v) {
  Figures f;
  if (v.empty()) return f;
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))]; };
  f.p50 = at(0.5);
  f.p99 = at(0.99);
  f.max = v.back();
  return f;
}

}  // namespace bench
