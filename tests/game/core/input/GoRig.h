#pragma once
// A minimal Go rig for the tests: the kit's camera rig, the remote under the
// right hand anchor (named "GoTrackedRemote", as the game's hand object is),
// and the Oculus back end wired to them with a plain button mapping.
#include "engine/core/GameObject.h"
#include "engine/xr/OculusCameraRig.h"
#include "engine/xr/OculusTrackedRemote.h"
#include "game/core/input/OculusControls.h"

namespace game::test {

struct GoRig {
  engine::GameObject* rig = nullptr;
  engine::xr::OculusCameraRig* cameraRig = nullptr;
  engine::GameObject* remote = nullptr;
  engine::xr::OculusTrackedRemote* trackedRemote = nullptr;
  engine::GameObject* backEndObject = nullptr;
  OculusControls* controls = nullptr;
};

/// Trigger -> Action, back -> Back, D-pad lists -> the four D-pad buttons.
/// The back end is made live (Controls::Instance) unless registerLive is false.
/// configure runs on the back end before it is created.
template <class F>
GoRig BuildGoRig(F configure, bool registerLive = true) {
  GoRig r;
  r.rig = engine::GameObject::Create("OVRCameraRigQuix");
  r.cameraRig = r.rig->AddComponent<engine::xr::OculusCameraRig>();
  r.remote = engine::GameObject::Create("GoTrackedRemote", r.cameraRig->rightHandAnchor());
  r.trackedRemote = r.remote->AddComponent<engine::xr::OculusTrackedRemote>();
  r.backEndObject = engine::GameObject::Create("OculusGoControls", r.rig->transform());
  r.backEndObject->SetActive(false);
  OculusControls* c = r.backEndObject->AddComponent<OculusControls>();
  c->controller = r.remote;
  c->trackedRemote = r.trackedRemote;
  c->controllerLeft = r.cameraRig->leftHandAnchor()->gameObject();
  c->controllerRight = r.cameraRig->rightHandAnchor()->gameObject();
  c->triggerButtons = {ZelkButton::Action};
  c->menuButtons = {ZelkButton::Back};
  c->DpadUpButtons = {ZelkButton::DPadUp};
  c->DpadDownButtons = {ZelkButton::DPadDown};
  c->DpadLeftButtons = {ZelkButton::DPadLeft};
  c->DpadRightButtons = {ZelkButton::DPadRight};
  configure(*c);
  r.backEndObject->SetActive(true);
  r.controls = c;
  if (registerLive) {
    Controls::Instance = engine::Handle<Controls>(r.controls);
    r.controls->hmd = r.cameraRig;
  }
  return r;
}

inline GoRig BuildGoRig() {
  return BuildGoRig([](OculusControls&) {});
}

}  // namespace game::test
