#pragma once
// One on/off control (a key, a mouse button, a controller button or touch)
// as the game sees it in one frame. Feeds may change the raw state any number
// of times between two latches; the latch keeps whether it went down and
// whether it went up in between, so a press and a release that both arrive
// within one frame show as down and up in that frame.
namespace engine {

/// The latched state of one control for the whole frame.
struct ButtonState {
  bool held = false;  ///< down at the moment of the latch
  bool down = false;  ///< went down since the previous latch
  bool up = false;    ///< went up since the previous latch
  friend bool operator==(const ButtonState&, const ButtonState&) = default;
  /// "", "H", "D", "U" or combinations in that order ("DU": tapped within the frame).
  const char* Code() const;
};

class ButtonLatch {
 public:
  /// Feed side: the control's raw state now. Safe at any time; seen at the next Latch().
  void Set(bool pressed) {
    if (pressed && !raw_) wentDown_ = true;
    if (!pressed && raw_) wentUp_ = true;
    raw_ = pressed;
  }
  /// Drops the raw state and any pending edge without reporting them (a
  /// disconnected controller reports nothing, not a release).
  void Clear() { raw_ = wentDown_ = wentUp_ = false; }
  /// Once per frame, in BeginFrame: fixes the state that every reader sees this frame.
  void Latch() {
    state_ = {raw_, wentDown_, wentUp_};
    wentDown_ = wentUp_ = false;
  }
  /// Read side: the state latched for this frame.
  const ButtonState& state() const { return state_; }
  /// Feed side: the raw state fed so far (not what the game should read).
  bool raw() const { return raw_; }

 private:
  bool raw_ = false;
  bool wentDown_ = false;
  bool wentUp_ = false;
  ButtonState state_;
};

}  // namespace engine
