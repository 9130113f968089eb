/*
 * Builds a tracking space with eye and hand anchors when created, then poses the anchors from the
 * latched devices on each ApplyDevices. The anchors hang under one parent, so the poses written
 * are local to it.
 */
#include "engine/xr/OculusCameraRig.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine::xr {
namespace {
Transform* FindOrMake(Transform* parent, const char* name) {
  if (Transform* t = parent->Find(name)) return t;
  return GameObject::Create(name, parent)->transform();
}
}  // namespace

void OculusCameraRig::OnCreate() {
  Transform* space = FindOrMake(transform(), "TrackingSpace");
  trackingSpace_ = space;
  centerEye_ = FindOrMake(space, "CenterEyeAnchor");
  leftEye_ = FindOrMake(space, "LeftEyeAnchor");
  rightEye_ = FindOrMake(space, "RightEyeAnchor");
  leftHand_ = FindOrMake(space, "LeftHandAnchor");
  rightHand_ = FindOrMake(space, "RightHandAnchor");
}

void OculusCameraRig::ApplyDevices(const DeviceModel& devices) {
  const Pose& head = devices.headset().pose;
  // The offset turns with the head, so the eyes stay level with it when it tilts; the default ipd
  // gives 0.032 to each side.
  Vector3 halfIpd = head.rotation * Vector3{ipd * 0.5f, 0.0f, 0.0f};
  WriteLocalPose(centerEye_.get(), head);
  WriteLocalPose(leftEye_.get(), {head.position - halfIpd, head.rotation});
  WriteLocalPose(rightEye_.get(), {head.position + halfIpd, head.rotation});
  // A hand without a controller is skipped, so its anchor keeps its last local pose.
  for (Hand h : {Hand::Left, Hand::Right})
    if (const ControllerState* c = devices.controller(h)) WriteLocalPose(handAnchor(h), c->pose);
}

void OculusCameraRig::Reflect(TypeBuilder<OculusCameraRig>& t) { t.Field("ipd", &OculusCameraRig::ipd); }

}  // namespace engine::xr
