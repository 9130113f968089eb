#pragma once
// A ball in the level as the opening sees it: at the hand-over every one left
// from the gallery fades out. Declared in core so that the opening does not
// include the balls, which stand above core; the balls' Ball implements it.
namespace game {

class LaunchedBall {
 public:
  virtual ~LaunchedBall() = default;
  /// Starts the ball's fade-and-destroy (once; later requests are ignored).
  virtual void HandleDestroy() = 0;
};

}  // namespace game
