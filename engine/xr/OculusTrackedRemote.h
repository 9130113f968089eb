#pragma once
// The Oculus-family tracked remote: the remote's model in the scene. It
// follows its remote's pose by sitting under the camera rig's hand anchor of
// that hand (the rig moves the anchors; the game parents the remote and sets
// its hand), and shows its model only while that remote is connected.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/xr/XrTracked.h"

namespace engine::xr {

class OculusTrackedRemote : public XrTracked {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<OculusTrackedRemote>& t);

  /// Which tracked remote it follows (scene data; the game sets it when the user switches hands).
  Hand hand = Hand::Right;
  /// Optional: the object shown while the remote is connected and hidden otherwise.
  Handle<GameObject> model;

  /// Safe at any time; takes effect at once for isConnected and at the next BeginFrame for the model.
  void SetHand(Hand h) { hand = h; }
  /// The kit's controller flag of the followed remote (OculusController::RTrackedRemote or LTrackedRemote).
  uint32_t controller() const;
  /// Whether the followed remote is connected this frame.
  bool isConnected() const;

  /// BeginFrame and when enabled: shows or hides the model.
  void ApplyDevices(const DeviceModel& devices) override;
  /// A remote is no reference frame for the devices (its parent is a hand anchor).
  Transform* TrackingSpace() const override { return nullptr; }
};

}  // namespace engine::xr
