#pragma once
// Counts operator new calls between a start and a stop, for tests and benchmarks
// that promise a step allocates nothing. A binary gets it by listing
// AllocationCounter.cpp among its sources: that file replaces every form of the
// global new and delete (with malloc and free), so only such binaries count.
namespace engine::test {

/// Starts counting from zero. Call from the thread that runs the step.
void StartCountingAllocations();
/// Stops counting and returns the allocations made since the start, on any thread.
long StopCountingAllocations();

}  // namespace engine::test
