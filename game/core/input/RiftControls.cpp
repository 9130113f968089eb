#include "game/core/input/RiftControls.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/input/PointerRaycast.h"

namespace game {

using engine::xr::OculusAxis2D;
using engine::xr::OculusButton;
using engine::xr::OculusRawAxis2D;
using engine::xr::OculusRawButton;

namespace {
// The right thumbstick's click, read as a virtual button: the back end's
// "touch", and the gate of its swipes.
constexpr uint32_t kStickClick = OculusButton::SecondaryThumbstick;
}  // namespace

void OculusTouchControls::OnCreate() {
  Controls::OnCreate();
  if (removedAsDuplicate()) return;  // the duplicate must not touch the shared rig
  if (auto* c = controller.get()) {
    controllerTransform = engine::Handle<engine::Transform>(c->transform());
  } else {
    // Named once here rather than found later as a pointer that never moves.
    engine::Log::Error(std::string(BackEndName()) + " on '" + gameObject()->name() +
                       "': not set in the scene: controller");
  }
}

void OculusTouchControls::OnUpdate() {
  if (removedAsDuplicate()) return;
  // A controller destroyed earlier in this frame still resolves until the
  // frame ends; it is already missing for the back end.
  engine::xr::OculusTrackedRemote* ctrl = controller.get();
  if (!ctrl || ctrl->isDestroyed() || ctrl->gameObject()->isDestroyed()) {
    controllerConnected = false;
    ClearFrameState();
    return;
  }
  controllerConnected = true;
  UpdateButtonStates();
  UpdateSwipe();
  UpdateTouchState();
  UpdatePointerRaycast();
}

// Without this a Pressed caught in the last frame with a controller would be
// reported again in every frame until the controller came back.
void OculusTouchControls::ClearFrameState() {
  ResetButtonTable();
  controllerSwipe = SwipeState::None;
  curTouchState = TouchState::None;
  wasTouching = false;
}

void OculusTouchControls::UpdateButtonStates() {
  ResetButtonTable();
  if (!controllerConnected) return;
  FillButtonRows();
  SetButtonMaskButtonsDpad();
}

void OculusTouchControls::WriteRow(const std::vector<ZelkButton>& buttonNames, bool held, bool down, bool up) {
  auto writeAll = [&](ButtonState s) {
    for (ZelkButton b : buttonNames) SetButton(b, s);
  };
  if (held) writeAll(ButtonState::Held);
  if (down) writeAll(ButtonState::Pressed);
  if (up) writeAll(ButtonState::Released);
}

// The stick needs no click: a deflected stick reads Pressed in every frame,
// and the consumers pace their own repeats. Up and down need a longer push so
// that a sideways push that drifts a little is not read as a speed step.
void OculusTouchControls::SetButtonMaskButtonsDpad() {
  engine::Vector2 axis = Stick();
  float ax = std::fabs(axis.x), ay = std::fabs(axis.y);
  if (ax < deadzone && ay < deadzone + kVerticalExtra) {
    DPad_Not_MiddlePress = false;
    return;
  }
  DPad_Not_MiddlePress = true;
  WriteDpad(axis, ButtonState::Pressed, DpadLeftButtons, DpadRightButtons, DpadUpButtons, DpadDownButtons);
}

void OculusTouchControls::UpdateSwipe() {
  controllerSwipe = SwipeState::None;
  if (controllerConnected) ProcessSwipe(startSwipeTimeLeft, swipeStart, controllerSwipe, curTouch);
}

// A swipe follows one control from start to end: the right thumbstick while it
// is clicked, the same control that counts as this back end's touch. (A Touch
// controller has no touchpad, so a swipe gated on one would never happen.)
void OculusTouchControls::ProcessSwipe(float& startTime, engine::Vector2& startPos, SwipeState& swipe,
                                       engine::Vector2& touch) {
  auto kit = Kit();
  float now = engine::Time::UnscaledTimeSinceStart();
  if (kit.GetDown(kStickClick)) {
    startPos = Stick();
    startTime = now;
    touch = startPos;  // a click that comes and goes in one frame measures from its own start
  }
  if (kit.Get(kStickClick)) touch = Stick();
  if (!kit.GetUp(kStickClick) || now - startTime >= swipeTime) return;

  if (SwipeState s = SwipeFromDelta(touch - startPos, swipeLength); s != SwipeState::None) swipe = s;
}

void OculusTouchControls::UpdateTouchState() {
  curTouchState = TouchState::None;
  if (!controllerConnected) return;
  curTouchState = NextTouchState(StickClicked(), wasTouching);
}

void OculusTouchControls::UpdatePointerRaycast() {
  ControllerPointer* reticle = controllerPointer.get();
  if (!reticle && !warnedNoReticle_) {
    warnedNoReticle_ = true;
    engine::Log::Warning(std::string(BackEndName()) + " on '" + gameObject()->name() +
                         "': no controllerPointer set; the pointer hovers but shows no reticle");
  }
  engine::Transform* origin = controllerTransform.get();
  if (!origin) return;
  PointerRaycast::Run(origin->position(), reticle, HitInteractableObject, pointerDirection);
}

bool OculusTouchControls::StickClicked() const { return Kit().Get(kStickClick); }
engine::Vector2 OculusTouchControls::Stick() const { return Kit().Get(OculusAxis2D::SecondaryThumbstick); }

SwipeState OculusTouchControls::GetSwipe(Handedness) const { return controllerSwipe; }

bool OculusTouchControls::IsTouching() const {
  return controllerConnected && (curTouchState == TouchState::Pressed || curTouchState == TouchState::Held);
}

TouchState OculusTouchControls::GetTouchState() const { return curTouchState; }

engine::Vector2 OculusTouchControls::GetTouchPosition() {
  if (controllerConnected) {
    engine::Vector2 p = Stick() / 2.0f + engine::Vector2{0.5f, 0.5f};
    lastRightTouchPos = {p.x, 1.0f - p.y};
  }
  return lastRightTouchPos;
}

engine::Vector2 OculusTouchControls::GetNativeTouchPosition() const {
  return controllerConnected ? Stick() : engine::Vector2{0, 0};
}

engine::Quaternion OculusTouchControls::GetControllerOrientation() const {
  if (!controllerConnected) return engine::Quaternion::identity();
  engine::GameObject* hand = engine::GameObject::Find(HandObjectName());
  return hand ? hand->transform()->rotation() : engine::Quaternion::identity();
}

void OculusTouchControls::SetPointerTransform(engine::Transform* pointerTransform) const {
  if (!controllerConnected || !pointerTransform) return;
  engine::GameObject* hand = engine::GameObject::Find(HandObjectName());
  if (!hand) return;
  pointerTransform->SetPositionAndRotation(hand->transform()->position(), hand->transform()->rotation());
}

engine::Transform* OculusTouchControls::GetPointerCurrentObject() const {
  PointerIOBJ* t = PointerRaycast::LiveTarget(HitInteractableObject);
  return t ? t->transform() : nullptr;
}

float OculusTouchControls::GetCurrentHeightOffset() const {
  auto* rig = hmd.get();
  return rig ? rig->transform()->localPosition().y : 0.0f;
}

bool OculusTouchControls::ShowControllerUI() const { return false; }
bool OculusTouchControls::RotatedLeft() const { return Kit().GetRaw(OculusRawAxis2D::RThumbstick).x < -kTurnThreshold; }
bool OculusTouchControls::RotatedRight() const { return Kit().GetRaw(OculusRawAxis2D::RThumbstick).x > kTurnThreshold; }
bool OculusTouchControls::SpeedChanged() const {
  return GetButtonState(ZelkButton::VelocityChange) == ButtonState::Pressed;
}

// ---- Rift: the right controller's buttons by raw mask.

void RiftControls::FillButtonRows() {
  SetRawButtonMaskButtons(triggerButtons, OculusRawButton::RIndexTrigger);
  SetRawButtonMaskButtons(bumperButtons, OculusRawButton::RIndexTrigger);  // the same control as the trigger
  SetRawButtonMaskButtons(velocityButtons, OculusRawButton::B);
  SetRawButtonMaskButtons(menuButtons, OculusRawButton::A);
  SetRawButtonMaskButtons(touchpadButtons, OculusRawButton::RThumbstick);
}

void RiftControls::SetRawButtonMaskButtons(const std::vector<ZelkButton>& buttonNames, uint32_t id) {
  auto kit = Kit();
  WriteRow(buttonNames, kit.GetRaw(id), kit.GetRawDown(id), kit.GetRawUp(id));
}

void OculusTouchControls::Reflect(engine::TypeBuilder<OculusTouchControls>& t) {
  t.Base<Controls>()
      .Field("controller", &OculusTouchControls::controller)
      .Field("hmd", &OculusTouchControls::hmd)
      .Field("controllerPointer", &OculusTouchControls::controllerPointer)
      .Field("triggerButtons", &OculusTouchControls::triggerButtons)
      .Field("bumperButtons", &OculusTouchControls::bumperButtons)
      .Field("touchpadButtons", &OculusTouchControls::touchpadButtons)
      .Field("velocityButtons", &OculusTouchControls::velocityButtons)
      .Field("DpadUpButtons", &OculusTouchControls::DpadUpButtons)
      .Field("DpadDownButtons", &OculusTouchControls::DpadDownButtons)
      .Field("DpadRightButtons", &OculusTouchControls::DpadRightButtons)
      .Field("DpadLeftButtons", &OculusTouchControls::DpadLeftButtons)
      .Field("menuButtons", &OculusTouchControls::menuButtons)
      .Field("swipeTime", &OculusTouchControls::swipeTime)
      .Field("swipeLength", &OculusTouchControls::swipeLength)
      .Field("deadzone", &OculusTouchControls::deadzone);
}

void RiftControls::Reflect(engine::TypeBuilder<RiftControls>& t) { t.Base<OculusTouchControls>(); }

}  // namespace game
