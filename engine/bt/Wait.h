#pragma once
// Waits waitTime seconds of game time (summed frame times), then Success.
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Task.h"

namespace engine::bt {

class Wait : public Action {
 public:
  /// Seconds to wait; unbound gives Failure.
  Shared<SharedFloat> waitTime;

  Wait() { waitTime.Own(1.0f); }
  void OnStart() override { elapsed_ = 0; }
  TaskStatus OnUpdate() override;

 private:
  float elapsed_ = 0;
};

}  // namespace engine::bt
