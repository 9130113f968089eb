/*
 * Turns one tracked controller's touchpad and buttons into the logical button table, swipes, touch
 * states and pointer hits. OnUpdate first resolves the device and sets controllerConnected, which
 * the later steps and most queries test, then runs buttons, swipe, touch and the pointer cast.
 * Presses may come from a different device than touch and pose: PressDevice prefers the right
 * controller, while Controller follows the tracker's role. A touchpad press is also sorted into
 * middle or edge, and that result decides whether Back means a speed step or a turn.
 */
#include "game/core/input/WaveControls.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/input/PointerRaycast.h"

namespace game {

using engine::xr::FocusInput;
using engine::xr::FocusKit;
using engine::xr::FocusRole;

// Empty when the tracker is missing, has a role other than the two hands, or the kit has no device
// for that role; callers must test the result.
std::optional<engine::xr::FocusDevice> WaveControls::Controller() const {
  auto* tracker = controller.get();
  if (!tracker) return std::nullopt;
  if (tracker->role != FocusRole::RightController && tracker->role != FocusRole::LeftController) return std::nullopt;
  return FocusKit::Current().GetDevice(tracker->role);
}

// Presses are the right controller's. A left-handed player on a headset with
// one controller has no right controller at all; the buttons then come from
// the one controller there is, rather than never working.
std::optional<engine::xr::FocusDevice> WaveControls::PressDevice(const Device& fallback) const {
  std::optional<Device> right = FocusKit::Current().GetDevice(FocusRole::RightController);
  // The result always holds a device, which is why UpdateButtonStates dereferences it without a
  // test.
  return right ? right : std::optional<Device>(fallback);
}

void WaveControls::OnCreate() {
  Controls::OnCreate();
  if (removedAsDuplicate()) return;
  if (auto* tracker = controller.get()) controllerTransform = engine::Handle<engine::Transform>(tracker->transform());
}

void WaveControls::OnUpdate() {
  if (removedAsDuplicate()) return;
  auto* tracker = controller.get();
  // A tracker already marked destroyed counts as no controller even if its handle still resolves.
  std::optional<Device> device = tracker && !tracker->isDestroyed() ? Controller() : std::nullopt;
  if (!device) {
    controllerConnected = false;
    ClearFrameState();
    // Without a device the pointer cast is skipped too; with a known but disconnected device it
    // still runs below.
    return;
  }
  // Must be set before the update steps, since each of the first three reads it to decide whether
  // to do any work.
  controllerConnected = device->connected();
  if (!controllerConnected) ClearFrameState();
  UpdateButtonStates(*device);
  UpdateSwipe(*device);
  UpdateTouchState(*device);
  UpdatePointerRaycast();
}

// A frame without a (connected) controller: nothing of the last frame with one
// may be reported again, and a touch cut off by a disconnect does not end as a
// Released when the controller returns.
void WaveControls::ClearFrameState() {
  ResetButtonTable();
  controllerSwipe = SwipeState::None;
  curTouchState = TouchState::None;
  wasTouching = false;
}

void WaveControls::UpdateButtonStates(const Device& device) {
  ResetButtonTable();
  if (!controllerConnected) return;
  std::optional<Device> presses = PressDevice(device);
  SetButtonMaskButtons(triggerButtons, FocusInput::DigitalTrigger, *presses);
  SetButtonMaskButtons(bumperButtons, FocusInput::Trigger, *presses);
  SetButtonMaskButtons(menuButtons, FocusInput::Menu, *presses);
  SetButtonMaskButtons(touchpadButtons, FocusInput::Touchpad, *presses);
  // Runs last, so for a logical button listed both here and in an earlier row, the D-pad's state
  // is the one that stays.
  SetButtonMaskButtonsDpad(device, *presses);
}

// The three tests are independent and later writes replace earlier ones. In the press frame Held
// is overwritten by Pressed; if down and up fall in one frame, the button ends as Released.
void WaveControls::SetButtonMaskButtons(const std::vector<ZelkButton>& buttonNames, int id, const Device& presses) {
  auto writeAll = [&](ButtonState s) {
    for (ZelkButton b : buttonNames) SetButton(b, s);
  };
  if (presses.GetPress(id)) writeAll(ButtonState::Held);
  if (presses.GetPressDown(id)) writeAll(ButtonState::Pressed);
  if (presses.GetPressUp(id)) writeAll(ButtonState::Released);
}

// The press state comes from the presses device but the finger position from the tracked one.
// DPad_Not_MiddlePress is left alone in idle frames, so it keeps the verdict of the last touchpad
// press; the queries therefore also require Back to be Pressed.
void WaveControls::SetButtonMaskButtonsDpad(const Device& device, const Device& presses) {
  ButtonState s = ButtonState::None;
  if (presses.GetPress(FocusInput::Touchpad)) {
    s = ButtonState::Held;
    DPad_Not_MiddlePress = false;
  }
  if (presses.GetPressDown(FocusInput::Touchpad)) s = ButtonState::Pressed;
  if (presses.GetPressUp(FocusInput::Touchpad)) {
    s = ButtonState::Released;
    DPad_Not_MiddlePress = false;
  } else if (s == ButtonState::None) {
    return;
  }

  engine::Vector2 p = device.GetAxis(FocusInput::Touchpad);
  // Both axes must be inside for a middle press, which writes no D-pad button. With deadzone 0.75
  // and kVerticalExtra 0.2, (0.5, 0.9) is middle because 0.9 is below 0.95, while (0.8, 0) is an
  // edge press.
  if (std::fabs(p.x) < deadzone && std::fabs(p.y) < deadzone + kVerticalExtra) {
    DPad_Not_MiddlePress = false;
    return;
  }
  DPad_Not_MiddlePress = true;
  WriteDpad(p, s, DpadLeftButtons, DpadRightButtons, DpadUpButtons, DpadDownButtons);
}

void WaveControls::UpdateSwipe(const Device& device) {
  // Cleared first, so a swipe is reported for a single frame, the one in which the finger lifts.
  controllerSwipe = SwipeState::None;
  if (controllerConnected) ProcessSwipe(device, startSwipeTimeLeft, swipeStart, controllerSwipe, curTouch);
}

// startTime is the clock reading at touch-down, not a countdown. With swipeTime 0.25, a touch from
// (-0.5, 0) at 2.0 s to (0.4, 0) at 2.2 s lasts 0.2 s and passes the delta (0.9, 0) on; lifted at
// 2.3 s it is dropped. Unscaled time keeps this independent of the game's time scale.
void WaveControls::ProcessSwipe(const Device& device, float& startTime, engine::Vector2& startPos, SwipeState& swipe,
                                engine::Vector2& touch) {
  float now = engine::Time::UnscaledTimeSinceStart();
  if (device.GetTouchDown(FocusInput::Touchpad)) {
    startPos = device.GetAxis(FocusInput::Touchpad);
    startTime = now;
    touch = startPos;  // a one-frame tap measures from its own start
  }
  // Sampled only while touched, so the release frame measures to the last position the finger
  // really had.
  if (device.GetTouch(FocusInput::Touchpad)) touch = device.GetAxis(FocusInput::Touchpad);
  if (!device.GetTouchUp(FocusInput::Touchpad) || now - startTime >= swipeTime) return;
  if (SwipeState s = SwipeFromDelta(touch - startPos, swipeLength); s != SwipeState::None) swipe = s;
}

void WaveControls::UpdateTouchState(const Device& device) {
  curTouchState = TouchState::None;
  if (!controllerConnected) return;
  // Judged against the previous frame's touch in wasTouching, so this must run once per frame.
  curTouchState = NextTouchState(device.GetTouch(FocusInput::Touchpad), wasTouching);
}

void WaveControls::UpdatePointerRaycast() {
  ControllerPointer* reticle = controllerPointer.get();
  if (!reticle && !warnedNoReticle_) {
    warnedNoReticle_ = true;
    engine::Log::Warning("WaveControls on '" + gameObject()->name() +
                         "': no controllerPointer set; the pointer hovers but shows no reticle");
  }
  auto* tracker = controller.get();
  if (!tracker) return;
  PointerRaycast::Run(tracker->transform()->position(), reticle, HitInteractableObject, pointerDirection);
}

SwipeState WaveControls::GetSwipe(Handedness) const { return controllerSwipe; }

bool WaveControls::IsTouching() const {
  // The Released frame does not count as touching.
  return controllerConnected && (curTouchState == TouchState::Pressed || curTouchState == TouchState::Held);
}

TouchState WaveControls::GetTouchState() const { return curTouchState; }

engine::Vector2 WaveControls::GetTouchPosition() {
  if (!controllerConnected) return lastRightTouchPos;
  std::optional<Device> d = Controller();
  if (d && d->GetTouch(FocusInput::Touchpad)) {
    // Maps each axis from -1..1 to 0..1, then flips y. The axis (-0.5, 0.5) becomes (0.25, 0.75)
    // and is stored as (0.25, 0.25). When the finger lifts, the stored value stays.
    engine::Vector2 p = d->GetAxis(FocusInput::Touchpad) / 2.0f + engine::Vector2{0.5f, 0.5f};
    lastRightTouchPos = {p.x, 1.0f - p.y};
  }
  return lastRightTouchPos;
}

engine::Vector2 WaveControls::GetNativeTouchPosition() const {
  if (!controllerConnected) return {0, 0};
  std::optional<Device> d = Controller();
  if (d && d->GetTouch(FocusInput::Touchpad)) return d->GetAxis(FocusInput::Touchpad);
  // No touch reads the same as the exact centre, so neither turn query can fire without a finger
  // on the pad.
  return {0, 0};
}

engine::Quaternion WaveControls::GetControllerOrientation() const {
  std::optional<Device> d = controllerConnected ? Controller() : std::nullopt;
  return d ? d->rotation() : engine::Quaternion::identity();
}

void WaveControls::SetPointerTransform(engine::Transform* pointerTransform) const {
  std::optional<Device> d = controllerConnected ? Controller() : std::nullopt;
  // Uses the pose reported by the device, whereas the pointer ray starts at the tracker's scene
  // transform.
  if (d && pointerTransform) pointerTransform->SetPositionAndRotation(d->position(), d->rotation());
}

engine::Transform* WaveControls::GetPointerCurrentObject() const {
  PointerIOBJ* t = PointerRaycast::LiveTarget(HitInteractableObject);
  return t ? t->transform() : nullptr;
}

float WaveControls::GetCurrentHeightOffset() const {
  auto* h = hmd.get();
  return h ? h->transform()->localPosition().y : 0.0f;
}

bool WaveControls::ShowControllerUI() const { return false; }

// Back must be fed by one of the scene's button lists for the turn and speed queries to work. An
// edge press turns by the sign of x, and a middle press changes speed, so one press never does
// both.
bool WaveControls::RotatedLeft() const {
  return GetButtonState(ZelkButton::Back) == ButtonState::Pressed && DPad_Not_MiddlePress &&
         GetNativeTouchPosition().x < 0;
}
bool WaveControls::RotatedRight() const {
  return GetButtonState(ZelkButton::Back) == ButtonState::Pressed && DPad_Not_MiddlePress &&
         GetNativeTouchPosition().x > 0;
}
bool WaveControls::SpeedChanged() const {
  return GetButtonState(ZelkButton::Back) == ButtonState::Pressed && !DPad_Not_MiddlePress;
}

void WaveControls::Reflect(engine::TypeBuilder<WaveControls>& t) {
  t.Base<Controls>()
      .Field("controller", &WaveControls::controller)
      .Field("hmd", &WaveControls::hmd)
      .Field("controllerPointer", &WaveControls::controllerPointer)
      .Field("triggerButtons", &WaveControls::triggerButtons)
      .Field("bumperButtons", &WaveControls::bumperButtons)
      .Field("touchpadButtons", &WaveControls::touchpadButtons)
      .Field("DpadUpButtons", &WaveControls::DpadUpButtons)
      .Field("DpadDownButtons", &WaveControls::DpadDownButtons)
      .Field("DpadRightButtons", &WaveControls::DpadRightButtons)
      .Field("DpadLeftButtons", &WaveControls::DpadLeftButtons)
      .Field("menuButtons", &WaveControls::menuButtons)
      .Field("swipeTime", &WaveControls::swipeTime)
      .Field("swipeLength", &WaveControls::swipeLength)
      .Field("deadzone", &WaveControls::deadzone);
}

}  // namespace game
