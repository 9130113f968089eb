#pragma once
// An engine module that the world steps at fixed phases of the frame
// (physics, animators, sound, input kits). Created on first use through
// World::GetSubsystem<T>() and destroyed with the world, after its objects.
#include <cstdint>

namespace engine {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Phase BeginFrame, after time advanced: latch devices.
  virtual void BeginFrame() {}
  /// Phase FixedUpdate, after every OnFixedUpdate: simulate one step of dt and
  /// deliver its events.
  virtual void FixedStep(float /*dt*/) {}
  /// Phase Animate: step animators and other per-frame presentation state.
  virtual void Animate(float /*dt*/) {}
  /// Phase Render: draw and place the sound listener (null back ends skip it).
  virtual void Render() {}
  /// Steps run in ascending order within a phase.
  virtual int order() const { return 0; }

 private:
  friend class World;
  uint64_t visitedWalk_ = 0;  // the world's last phase walk that stepped this one
};

}  // namespace engine
