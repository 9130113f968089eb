#pragma once
// A level clock as the opening and the tower handler see it: they pause and
// run every active one. Declared in core so that neither includes the hud,
// which stands above both; the hud's timer implements it.
namespace game {

class LevelClock {
 public:
  virtual ~LevelClock() = default;
  /// Pauses (true) or runs the clock. Safe at any time.
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace game
