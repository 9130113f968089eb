#pragma once
// The simulated headset and controllers that every kit stand-in reads. Like the
// keyboard, it has a feed side (the timeline, the desktop mapping and tests
// script it at any time) and a read side latched once per frame in BeginFrame:
// held, went down and went up are fixed for the whole frame, and a press and a
// release fed within one frame both show. Needs no World; XrSystem owns the
// world's instance.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/input/ButtonLatch.h"
#include "engine/math/Vector2.h"
#include "engine/xr/DeviceTypes.h"
#include "engine/xr/Platform.h"

namespace engine::xr {

/// One controller as the kits see it this frame.
struct ControllerState {
  ControllerModel model = ControllerModel::Remote;
  Hand hand = Hand::Right;
  bool connected = false;
  /// In the tracking space; kept at its last value while disconnected.
  Pose pose;
  std::array<ButtonState, kControlCount> press{};
  std::array<ButtonState, kControlCount> touch{};
  /// 2D axes in (x, y); 1D axes in x. All zero while disconnected.
  std::array<Vector2, kAxisCount> axes{};

  /// This frame's press / touch state of a control (nothing for Control::Count).
  const ButtonState& Press(Control c) const;
  const ButtonState& Touch(Control c) const;
  /// This frame's value of a 2D axis, or of a 1D axis in x.
  Vector2 Axis2(Axis a) const;
  float Axis1(Axis a) const { return Axis2(a).x; }
};

/// The headset as the kits see it this frame.
struct HeadsetState {
  std::string productName;
  float refreshRate = 72.0f;
  /// In the tracking space.
  Pose pose;
};

class DeviceModel {
 public:
  explicit DeviceModel(HeadsetFamily family = BuildFamily());

  /// Replaces every device with the family's defaults (product name, refresh
  /// rate, controllers, poses, all connected and at rest), on both sides: the
  /// read side shows them at once, with nothing pressed. Anything fed before is dropped.
  void Configure(HeadsetFamily family);
  HeadsetFamily family() const { return family_; }

  // ---- Feed side: safe at any time on the game thread; takes effect at the next Latch().
  // The controller setters return false when no controller is tracked in that hand,
  // or when its model has no such control or axis; nothing changes then.
  /// The product name is what the headset is, not a reading of this frame: it
  /// takes effect at once, so a back end created before the first frame (the
  /// boot scene's) already sees it.
  void SetProductName(std::string name) {
    feedHead_.productName = name;
    head_.productName = std::move(name);
  }
  void SetRefreshRate(float hz) { feedHead_.refreshRate = hz; }
  void SetHeadPose(const Pose& p) { feedHead_.pose = p; }
  void SetHeadRotation(Quaternion q) { feedHead_.pose.rotation = q; }
  void SetHeadPosition(Vector3 p) { feedHead_.pose.position = p; }
  /// The user's dominant hand. A family with one controller moves it to that hand
  /// (as the runtimes do when the user switches hands in the settings).
  void SetDominantHand(Hand h);
  bool SetPressed(Hand h, Control c, bool pressed);
  bool SetTouched(Hand h, Control c, bool touched);
  /// 1D axes take value.x. Values are clamped to the axis range.
  bool SetAxis(Hand h, Axis a, Vector2 value);
  bool SetControllerPose(Hand h, const Pose& p);
  /// Disconnecting drops every held control without reporting a release (a
  /// disconnected controller reports nothing); reconnecting starts at rest.
  bool SetConnected(Hand h, bool connected);

  /// Feed-side reads, for feeds that work relative to what was fed so far (aiming).
  const Pose& fedHeadPose() const { return feedHead_.pose; }
  const Pose* fedControllerPose(Hand h) const;
  /// Whether a controller is tracked in that hand (feed side), and its model.
  bool HasController(Hand h) const { return FeedSlot(h) != nullptr; }
  const ControllerModel* fedModel(Hand h) const;
  Hand fedDominantHand() const { return feedDominant_; }

  // ---- Latch: once per frame, in BeginFrame, before any component runs.
  void Latch();
  /// Number of latches so far (frames seen).
  int latchCount() const { return latches_; }

  // ---- Read side: the state latched for this frame.
  const HeadsetState& headset() const { return head_; }
  Hand dominantHand() const { return dominant_; }
  /// The controller tracked in that hand, or null when the family has none there.
  const ControllerState* controller(Hand h) const;
  /// The controller in the dominant hand, or null.
  const ControllerState* dominant() const { return controller(dominant_); }
  const std::vector<ControllerState>& controllers() const { return latched_; }

  /// The latched state as JSON, for replays and tests (only controls with a state are listed).
  Json Snapshot() const;

 private:
  struct Feed {
    ControllerModel model = ControllerModel::Remote;
    Hand hand = Hand::Right;
    bool connected = true;
    Pose pose;
    std::array<ButtonLatch, kControlCount> press{};
    std::array<ButtonLatch, kControlCount> touch{};
    std::array<Vector2, kAxisCount> axes{};
  };
  Feed* FeedSlot(Hand h);
  const Feed* FeedSlot(Hand h) const;
  static void LatchController(Feed& f, ControllerState& s);

  HeadsetFamily family_;
  HeadsetState feedHead_;
  Hand feedDominant_ = Hand::Right;
  std::vector<Feed> feeds_;
  HeadsetState head_;
  Hand dominant_ = Hand::Right;
  std::vector<ControllerState> latched_;
  int latches_ = 0;
};

}  // namespace engine::xr
