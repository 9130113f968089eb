/*
 * Turns the remote's state into the button table, a swipe and a touch state once per frame, and
 * the queries then answer mostly from those stored results. OnUpdate sets controllerConnected
 * first, because the later steps and many queries depend on it. Buttons are filled next, then the
 * swipe, then the touch state; the swipe step relies on still seeing the previous frame's touch
 * state. Losing the tracked controller or the device clears the frame's results and skips the
 * pointer cast.
 */
#include "game/core/input/DaydreamControls.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "game/core/input/PointerRaycast.h"

namespace game {

using engine::xr::DaydreamButton;
using engine::xr::DaydreamConnectionState;

// Asks the kit on every call and caches nothing, so callers must check the result even while
// controllerConnected is true.
std::optional<engine::xr::DaydreamDevice> DaydreamControls::Controller() const {
  return engine::xr::DaydreamKit::Current().GetDevice(engine::xr::DaydreamHand::Dominant);
}

void DaydreamControls::OnCreate() {
  Controls::OnCreate();
  if (removedAsDuplicate()) return;
  CheckHandedness(nullptr);  // not connected yet: nothing to do
}

void DaydreamControls::CheckHandedness(const Device* device) {
  if (!controllerConnected || !device) return;
  bool r = device->isRightHand();
  // Writes the scale only on a change. wasRightHanded starts as true, so a right-handed remote
  // leaves the authored scale alone until the hand changes.
  if (r == wasRightHanded) return;
  // Only the controller object is mirrored; the remote model stays where it is.
  if (auto* ct = controllerTransform.get()) ct->SetLocalScale({r ? 1.0f : -1.0f, 1.0f, 1.0f});
  wasRightHanded = r;
}

void DaydreamControls::OnUpdate() {
  if (removedAsDuplicate()) return;
  // Comes before the controller checks so that Escape also quits when no remote is present.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
  auto* tracked = controller.get();
  std::optional<Device> device = Controller();
  if (!tracked || tracked->isDestroyed() || !device) {
    controllerConnected = false;
    ClearFrameState();
    return;
  }
  controllerConnected = device->connectionState() == DaydreamConnectionState::Connected;
  // A device that is present but not connected still passes through the steps below. Each fill
  // then leaves its state at None, while the pointer cast keeps running.
  if (!controllerConnected) ClearFrameState();
  CheckHandedness(&*device);
  UpdateButtonStates(*device);
  UpdateSwipe(*device);
  UpdateTouchState(*device);
  UpdatePointerRaycast();
}

// A frame without a (connected) controller: a Pressed, a swipe or a touch of
// the last frame with one must not be reported again, and a touch cut off by a
// disconnect must not end as a Released (or a swipe) when the remote returns.
void DaydreamControls::ClearFrameState() {
  ResetButtonTable();
  controllerSwipe = SwipeState::None;
  curTouchState = TouchState::None;
  wasTouching = false;
}

void DaydreamControls::UpdateButtonStates(const Device& device) {
  ResetButtonTable();
  if (!controllerConnected) return;
  // The order matters where lists share a button, since the last write wins: the touchpad click
  // overrides the app button, and the D-pad overrides both.
  SetButtonMaskButtons(menuButtons, DaydreamButton::App, device);
  SetButtonMaskButtons(touchpadButtons, DaydreamButton::TouchPadButton, device);
  SetButtonMaskButtonsDpad(device);
}

void DaydreamControls::SetButtonMaskButtons(const std::vector<ZelkButton>& buttonNames, uint32_t id,
                                            const Device& device) {
  auto writeAll = [&](ButtonState s) {
    for (ZelkButton b : buttonNames) SetButton(b, s);
  };
  // The checks run from weakest to strongest: in the frame a button goes down, a Held written
  // first is replaced by Pressed, and an up edge overrides both.
  if (device.GetButton(id)) writeAll(ButtonState::Held);
  if (device.GetButtonDown(id)) writeAll(ButtonState::Pressed);
  if (device.GetButtonUp(id)) writeAll(ButtonState::Released);
}

// The D-pad mixes the finger and the click: landing on an edge presses it,
// holding the click holds it, lifting the finger releases it.
void DaydreamControls::SetButtonMaskButtonsDpad(const Device& device) {
  ButtonState s = ButtonState::None;
  if (device.GetButton(DaydreamButton::TouchPadButton)) {
    s = ButtonState::Held;
    DPad_Not_MiddlePress = false;
  }
  if (device.GetButtonDown(DaydreamButton::TouchPadTouch)) s = ButtonState::Pressed;
  if (device.GetButtonUp(DaydreamButton::TouchPadTouch)) {
    s = ButtonState::Released;
    DPad_Not_MiddlePress = false;
  } else if (s == ButtonState::None) {
    // A finger resting on the pad without a click, or no finger at all, writes nothing and leaves
    // DPad_Not_MiddlePress at its last value.
    return;
  }

  engine::Vector2 p = device.touchPos();
  // The zone is a rectangle, and a point must be inside on both axes to be ignored. With deadzone
  // 0.75 the vertical limit is 0.95: (0.5, 0.9) is ignored, (0.8, 0) is right and (0, 0.96) is up.
  if (std::fabs(p.x) < deadzone && std::fabs(p.y) < deadzone + kVerticalExtra) {
    DPad_Not_MiddlePress = false;
    return;
  }
  DPad_Not_MiddlePress = true;
  WriteDpad(p, s, DpadLeftButtons, DpadRightButtons, DpadUpButtons, DpadDownButtons);
}

void DaydreamControls::UpdateSwipe(const Device& device) {
  controllerSwipe = SwipeState::None;
  // Despite its name, startSwipeTimeLeft holds the time at which the touch began, not a remaining
  // time.
  if (controllerConnected) ProcessSwipe(device, startSwipeTimeLeft, swipeStart, controllerSwipe, curTouch);
}

// Runs before UpdateTouchState, so it follows the touch state of the previous
// frame: the start is read in the frame after the finger lands, the swipe is
// reported in the frame after it lifts.
void DaydreamControls::ProcessSwipe(const Device& device, float& startTime, engine::Vector2& startPos,
                                    SwipeState& swipe, engine::Vector2& touch) {
  float now = engine::Time::UnscaledTimeSinceStart();
  if (curTouchState == TouchState::Pressed) {
    startPos = device.touchPos();
    startTime = now;
    // A touch that lifts in the frame after it landed is never read as Held:
    // it must measure from its own start, not from where the last gesture ended.
    touch = startPos;
  }
  if (curTouchState == TouchState::Held) touch = device.touchPos();
  if (curTouchState != TouchState::Released) {
    swipe = SwipeState::None;
    return;
  }
  // A gesture must take less than swipeTime: with 0.25, one begun at 1.0 s and judged at 1.25 s is
  // too late. The swipe then stays None, as UpdateSwipe set it.
  if (now - startTime >= swipeTime) return;
  // Measures from the first to the last stored touch: from (-0.5, 0) to (0.4, 0.1) the delta is
  // (0.9, 0.1), which passes a swipeLength of 0.75 and gives Right.
  if (SwipeState s = SwipeFromDelta(touch - startPos, swipeLength); s != SwipeState::None) swipe = s;
}

void DaydreamControls::UpdateTouchState(const Device& device) {
  curTouchState = TouchState::None;
  // wasTouching needs no reset here, because OnUpdate has already called ClearFrameState for a
  // disconnected remote.
  if (!controllerConnected) return;
  curTouchState = NextTouchState(device.GetButton(DaydreamButton::TouchPadTouch), wasTouching);
}

void DaydreamControls::UpdatePointerRaycast() {
  ControllerPointer* reticle = controllerPointer.get();
  if (!reticle && !warnedNoReticle_) {
    warnedNoReticle_ = true;
    engine::Log::Warning("DaydreamControls on '" + gameObject()->name() +
                         "': no controllerPointer set; the pointer hovers but shows no reticle");
  }
  engine::Transform* origin = controllerTransform.get();
  // Only the ray's origin is required; a null reticle is passed on, so hovering does not depend on
  // it.
  if (!origin) return;
  PointerRaycast::Run(origin->position(), reticle, HitInteractableObject, pointerDirection);
}

SwipeState DaydreamControls::GetSwipe(Handedness) const { return controllerSwipe; }

bool DaydreamControls::IsTouching() const {
  // Released does not count as touching, although GetTouchState still reports it for that frame.
  return controllerConnected && (curTouchState == TouchState::Pressed || curTouchState == TouchState::Held);
}

TouchState DaydreamControls::GetTouchState() const { return curTouchState; }

engine::Vector2 DaydreamControls::GetTouchPosition() {
  if (!controllerConnected) return lastRightTouchPos;
  std::optional<Device> d = Controller();
  if (d && d->GetButton(DaydreamButton::TouchPadTouch)) {
    engine::Vector2 p = d->touchPosFromTopLeft();
    // Flips y so that it grows upward: (0.2, 0.3) from the top left becomes (0.2, 0.7). The value
    // is stored so that it can still be returned after the finger lifts or the remote disconnects.
    lastRightTouchPos = {p.x, 1.0f - p.y};
  }
  return lastRightTouchPos;
}

engine::Vector2 DaydreamControls::GetNativeTouchPosition() const {
  if (!controllerConnected) return {0, 0};
  std::optional<Device> d = Controller();
  return d ? d->touchPos() : engine::Vector2{0, 0};
}

engine::Quaternion DaydreamControls::GetControllerOrientation() const {
  engine::Transform* ct = controllerConnected ? controllerTransform.get() : nullptr;
  return ct ? ct->rotation() : engine::Quaternion::identity();
}

void DaydreamControls::SetPointerTransform(engine::Transform* pointerTransform) const {
  engine::Transform* ct = controllerConnected ? controllerTransform.get() : nullptr;
  if (ct && pointerTransform) pointerTransform->SetPositionAndRotation(ct->position(), ct->rotation());
}

engine::Transform* DaydreamControls::GetPointerCurrentObject() const {
  // Goes through LiveTarget rather than reading the handle directly, and a null result means that
  // nothing is hovered.
  PointerIOBJ* t = PointerRaycast::LiveTarget(HitInteractableObject);
  return t ? t->transform() : nullptr;
}

float DaydreamControls::GetCurrentHeightOffset() const {
  auto* h = hmd.get();
  return h ? h->transform()->localPosition().y : 0.0f;
}

bool DaydreamControls::ShowControllerUI() const { return false; }
// These queries share controllerSwipe, which every update clears before judging the gesture again,
// so one swipe answers true for a single frame's fill.
bool DaydreamControls::RotatedLeft() const { return controllerSwipe == SwipeState::Left; }
bool DaydreamControls::RotatedRight() const { return controllerSwipe == SwipeState::Right; }
bool DaydreamControls::SpeedChanged() const {
  return controllerSwipe == SwipeState::Up || controllerSwipe == SwipeState::Down;
}

// The button lists start empty, and a list the scene leaves empty makes its physical control write
// no entries.
void DaydreamControls::Reflect(engine::TypeBuilder<DaydreamControls>& t) {
  t.Base<Controls>()
      .Field("controller", &DaydreamControls::controller)
      .Field("hmd", &DaydreamControls::hmd)
      .Field("controllerPointer", &DaydreamControls::controllerPointer)
      .Field("touchpadButtons", &DaydreamControls::touchpadButtons)
      .Field("DpadUpButtons", &DaydreamControls::DpadUpButtons)
      .Field("DpadDownButtons", &DaydreamControls::DpadDownButtons)
      .Field("DpadRightButtons", &DaydreamControls::DpadRightButtons)
      .Field("DpadLeftButtons", &DaydreamControls::DpadLeftButtons)
      .Field("menuButtons", &DaydreamControls::menuButtons)
      .Field("swipeTime", &DaydreamControls::swipeTime)
      .Field("swipeLength", &DaydreamControls::swipeLength)
      .Field("deadzone", &DaydreamControls::deadzone);
}

}  // namespace game
