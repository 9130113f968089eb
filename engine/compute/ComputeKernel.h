#pragma once
// Compute kernels: functions run once per thread of a dispatch, registered by
// name as a module registers its component types. A kernel declares the
// buffers and int parameters it reads, so a dispatch with one missing is
// refused with a line that names it instead of running on nothing.
#include <functional>
#include <string>
#include <vector>

namespace engine::compute {

class ComputeBuffer;

struct ThreadId {
  int x = 0, y = 0, z = 0;
};

/// Where one thread runs: its group, its place in the group, and the two combined
/// (group × group size + place), as the usual compute languages number them.
struct ComputeThread {
  ThreadId group;
  ThreadId local;
  ThreadId global;
};

/// The bindings of one dispatch, as a kernel sees them. Every buffer and int
/// the kernel declared is present (the dispatch checks).
class KernelContext {
 public:
  virtual ~KernelContext() = default;
  /// The bound buffer, or null for a name the kernel did not declare.
  virtual ComputeBuffer* Buffer(const std::string& name) const = 0;
  /// The int parameter, or 0 for a name that was never set.
  virtual int Int(const std::string& name) const = 0;
  /// How many groups the dispatch runs along each axis.
  virtual ThreadId groups() const = 0;
};

struct KernelDecl {
  std::string name;
  /// Threads per group along each axis (each at least 1).
  ThreadId numThreads{1, 1, 1};
  /// Buffers and ints that must be bound before a dispatch.
  std::vector<std::string> buffers;
  std::vector<std::string> ints;
  /// One thread's work. Runs on the game thread, threads one after another in
  /// group order (x fastest), so a kernel may rely on that order.
  std::function<void(KernelContext&, const ComputeThread&)> run;
};

class ComputeKernels {
 public:
  /// Adds a kernel, or replaces the one of that name. Registration outlives worlds.
  static void Register(KernelDecl kernel);
  /// The kernel of that name, or null.
  static const KernelDecl* Find(const std::string& name);
};

}  // namespace engine::compute
