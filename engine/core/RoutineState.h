/*
 * Pairs a coroutine's handle with the kind of wait it is in and the data for that wait, next to
 * flags for running, finished and asked to stop.
 */
#pragma once
// Scheduler-side record of one running routine (engine internal).
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

enum class FramePhase;

struct RoutineState {
  uint64_t id = 0;
  Routine::Handle h{};
  const Component* owner = nullptr;
  WaitKind wait = WaitKind::None;
  double wakeAt = 0;
  int frameSet = 0;
  int phaseSet = 0;
  uint64_t fixedSet = 0;
  std::function<bool()> keepWaiting;
  uint64_t other = 0;
  bool running = false;
  bool done = false;
  bool stopRequested = false;
};

}  // namespace engine
