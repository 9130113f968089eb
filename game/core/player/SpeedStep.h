#pragma once
// The rig's launch-speed step, a collaborator of PlayerController: once a
// frame it asks the live back end SpeedChanged, SpeedIncreased and
// SpeedDecreased (all three before changing anything) and moves the game
// state's currentSpeedIterator through the steps of
// Design_Constants::VELOCITY_PERCENTAGE_VALUES, wrapping at both ends; any
// step sets the launch speed again (DataStorage::SetBallVelocity). There is
// no debounce: a back end that reports a speed input in several frames steps
// in each of them.
namespace game {

class Controls;
class DataStorage;

class SpeedStep {
 public:
  /// One frame's step. Called by the rig's per-frame step after turning,
  /// unless the help card closed in this frame; does nothing without a back
  /// end or a game state.
  static void Update(Controls* controls, DataStorage* ds);
  /// step moved by delta (+1 or -1) and wrapped into 0 .. count - 1.
  static int Wrapped(int step, int delta, int count);
};

}  // namespace game
