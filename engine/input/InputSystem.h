#pragma once
// The world's keyboard and mouse: owns the InputState and latches it in the
// BeginFrame phase. Feeds (the window, the timeline) run before it in that
// phase; every component afterwards reads the same latched state.
#include "engine/core/Subsystem.h"
#include "engine/input/InputState.h"

namespace engine {

class InputSystem : public Subsystem {
 public:
  /// Order within BeginFrame: after the timeline and the window's feeds (lower
  /// orders), before the headset latch (XrSystem, 20).
  static constexpr int kOrder = 10;

  /// Phase BeginFrame: latches keys, buttons and this frame's mouse motion.
  void BeginFrame() override { state_.Latch(); }
  int order() const override { return kOrder; }

  /// Feed and read access; safe at any time on the game thread.
  InputState& state() { return state_; }
  const InputState& state() const { return state_; }

  /// The current world's instance, created on first use. Create it before the
  /// first frame (the app and tests do) so that the first frame's feeds are
  /// latched in that frame: a subsystem created during BeginFrame starts with the next frame.
  static InputSystem& Current();

 private:
  InputState state_;
};

}  // namespace engine
