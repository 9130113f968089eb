#pragma once
// The Oculus-family camera rig: a "TrackingSpace" child holding the eye and
// hand anchors ("CenterEyeAnchor", "LeftEyeAnchor", "RightEyeAnchor",
// "LeftHandAnchor", "RightHandAnchor"), which it moves from the latched head
// and controller poses every frame in BeginFrame. Anchors missing from the
// scene are created when the rig is created, as the kit's own rig does, so
// scene data may hold only the ones that carry cameras.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/xr/XrTracked.h"

namespace engine::xr {

class OculusCameraRig : public XrTracked {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<OculusCameraRig>& t);

  /// Distance between the eyes in metres; each eye anchor sits half of it beside the centre.
  float ipd = 0.064f;

  /// When created: finds or makes the tracking space and its anchors.
  void OnCreate() override;
  /// BeginFrame and when enabled: centre eye = head pose, eyes beside it, hand
  /// anchors = the pose of the controller tracked in that hand (if any).
  void ApplyDevices(const DeviceModel& devices) override;
  Transform* TrackingSpace() const override { return trackingSpace_.get(); }

  /// The anchors; null until the rig is created, or once destroyed.
  Transform* trackingSpace() const { return trackingSpace_.get(); }
  Transform* centerEyeAnchor() const { return centerEye_.get(); }
  Transform* leftEyeAnchor() const { return leftEye_.get(); }
  Transform* rightEyeAnchor() const { return rightEye_.get(); }
  Transform* leftHandAnchor() const { return leftHand_.get(); }
  Transform* rightHandAnchor() const { return rightHand_.get(); }
  Transform* handAnchor(Hand h) const { return h == Hand::Right ? rightHand_.get() : leftHand_.get(); }

 private:
  Handle<Transform> trackingSpace_, centerEye_, leftEye_, rightEye_, leftHand_, rightHand_;
};

}  // namespace engine::xr
