/*
 * Turns one tracked remote, read through the Oculus kit, into the logical button table, a swipe, a
 * touch state and the pointer cast. OnUpdate settles controllerConnected first, because the fills
 * and several queries depend on it. Swipe, touch state, turning and speed queries answer from what
 * that step stored, while touch positions and the hand's pose are read at the moment of the call.
 */
#include "game/core/input/OculusControls.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/input/PointerRaycast.h"

namespace game {

using engine::xr::OculusAxis2D;
using engine::xr::OculusButton;
using engine::xr::OculusController;
using engine::xr::OculusTouch;

namespace {
constexpr uint32_t kTrigger = OculusButton::PrimaryIndexTrigger;
constexpr uint32_t kBack = OculusButton::Back;
// The click mask belongs to Get, GetDown and GetUp, the touch mask below to GetTouch, GetTouchDown
// and GetTouchUp. Both are plain uint32_t, so the compiler accepts either one in the wrong call.
constexpr uint32_t kPadClick = OculusButton::PrimaryTouchpad;
constexpr uint32_t kPadTouch = OculusTouch::PrimaryTouchpad;

// The D-pad's "release" of a direction that was not chosen.
}  // namespace

void OculusControls::OnCreate() {
  Controls::OnCreate();
  if (removedAsDuplicate()) return;  // the duplicate must not touch the shared rig
  ReportMissingReferences();
  // This must come before SetHandedness, which mirrors the object behind controllerTransform. With
  // an empty controller the scene's own value stays.
  if (auto* c = controller.get()) controllerTransform = c->transform();
  auto kit = Kit();
  SetHandedness(kit.IsControllerConnected(OculusController::RTrackedRemote));
  if (kit.productName() != kGoProductName) controlsImage = controlsImageGear;
}

// The rig is scene data; a reference left empty there is named once rather
// than found later as a remote that never moves.
void OculusControls::ReportMissingReferences() const {
  std::string missing;
  auto check = [&](bool present, const char* field) {
    // The first name goes in bare and later ones after a comma, giving for example "controller,
    // trackedRemote".
    if (!present) missing += missing.empty() ? field : std::string(", ") + field;
  };
  check(static_cast<bool>(controller), "controller");
  check(static_cast<bool>(controllerLeft), "controllerLeft");
  check(static_cast<bool>(controllerRight), "controllerRight");
  check(static_cast<bool>(trackedRemote), "trackedRemote");
  if (!missing.empty())
    engine::Log::Error("OculusControls on '" + gameObject()->name() + "': not set in the scene: " + missing);
}

// Moves the remote to the chosen hand's anchor and mirrors the controller for the left hand.
// References left empty are skipped one by one, so a remote without an anchor keeps its parent but
// still gets its offset and hand.
void OculusControls::SetHandedness(bool rightHanded) {
  engine::GameObject* anchor = rightHanded ? controllerRight.get() : controllerLeft.get();
  if (auto* remote = trackedRemote.get()) {
    if (anchor) remote->transform()->SetParent(anchor->transform(), false);
    // Set after the new parent, since the offset is relative to it: 0.05 to the hand's own side
    // and 0.15 down.
    remote->transform()->SetLocalPosition({rightHanded ? 0.05f : -0.05f, -0.15f, 0.0f});
    remote->SetHand(rightHanded ? engine::xr::Hand::Right : engine::xr::Hand::Left);
  }
  if (auto* ct = controllerTransform.get()) ct->SetLocalScale({rightHanded ? 1.0f : -1.0f, 1.0f, 1.0f});
  // Stored even when references are missing, otherwise CheckHandedness would apply the same hand
  // again every frame.
  wasRightHanded = rightHanded;
}

void OculusControls::CheckHandedness() {
  // Only the right remote is asked, so losing it switches the rig to the left hand whether or not
  // a left remote is connected.
  bool r = Kit().IsControllerConnected(OculusController::RTrackedRemote);
  if (r != wasRightHanded) SetHandedness(r);
}

void OculusControls::OnUpdate() {
  if (removedAsDuplicate()) return;
  // A controller destroyed earlier in this frame still resolves until the
  // frame ends; it is already missing for the back end.
  engine::GameObject* ctrl = controller.get();
  if (!ctrl || ctrl->isDestroyed()) {
    controllerConnected = false;
    ClearFrameState();
    return;
  }
  // Connected here means that the controller object exists; the kit is not asked about the remote.
  controllerConnected = true;
  CheckHandedness();
  UpdateButtonStates();
  UpdateSwipe();
  UpdateTouchState();
  // The cast comes last because hover calls run inside it, and they should find this frame's
  // buttons, swipe and touch.
  UpdatePointerRaycast();
}

// Without this a Pressed caught in the last frame with a controller would be
// reported again in every frame until the controller came back.
void OculusControls::ClearFrameState() {
  ResetButtonTable();
  controllerSwipe = SwipeState::None;
  curTouchState = TouchState::None;
  // A finger still on the pad when the controller returns then counts as a new touch.
  wasTouching = false;
}

void OculusControls::UpdateButtonStates() {
  ResetButtonTable();
  if (!controllerConnected) return;
  // Both the trigger and the bumper list follow the index trigger. A control without activity
  // writes nothing, so where lists share a logical button, the last active one decides its state.
  SetButtonMaskButtons(triggerButtons, kTrigger);
  SetButtonMaskButtons(bumperButtons, kTrigger);
  SetButtonMaskButtons(menuButtons, kBack);
  SetButtonMaskButtons(touchpadButtons, kPadClick);
  // The D-pad comes after the touchpad list, which the same click feeds. A button in both that
  // list and a direction not chosen thus goes from Pressed to Released within this fill.
  SetButtonMaskButtonsDpad(DpadUpButtons, DpadDownButtons, DpadLeftButtons, DpadRightButtons);
}

void OculusControls::SetButtonMaskButtons(const std::vector<ZelkButton>& buttonNames, uint32_t id) {
  auto kit = Kit();
  auto writeAll = [&](ButtonState s) {
    for (ZelkButton b : buttonNames) SetButton(b, s);
  };
  // The order of the three tests is the priority. In the frame of the press Get and GetDown can
  // both be true, and Pressed must replace Held; Released replaces either.
  if (kit.Get(id)) writeAll(ButtonState::Held);
  if (kit.GetDown(id)) writeAll(ButtonState::Pressed);
  if (kit.GetUp(id)) writeAll(ButtonState::Released);
}

void OculusControls::SetButtonMaskButtonsDpad(const std::vector<ZelkButton>& buttonUpNames,
                                              const std::vector<ZelkButton>& buttonDownNames,
                                              const std::vector<ZelkButton>& buttonLeftNames,
                                              const std::vector<ZelkButton>& buttonRightNames) {
  auto kit = Kit();
  ButtonState s = ButtonState::None;
  if (kit.Get(kPadClick)) {
    s = ButtonState::Held;
    DPad_Not_MiddlePress = false;
  }
  if (kit.GetDown(kPadClick)) s = ButtonState::Pressed;
  if (kit.GetUp(kPadClick)) {
    s = ButtonState::Released;
    DPad_Not_MiddlePress = false;
  } else if (s == ButtonState::None) {
    return;  // no click activity: the D-pad entries stay as they are
  }

  // The position is read anew on every frame of a click, including the release, so a finger that
  // slides while clicking moves the state to another direction.
  engine::Vector2 axis = kit.Get(OculusAxis2D::PrimaryTouchpad);
  // Both axes must be inside the zone. With a deadzone of 0.5, (0.2, 0.3) is the middle, while
  // (0.2, 0.6) and a value of exactly 0.5 are directions.
  if (std::fabs(axis.x) < deadzone && std::fabs(axis.y) < deadzone) {
    DPad_Not_MiddlePress = false;  // a click in the middle is no direction...
    // ...but a fifth choice with a list of its own: the four directions count
    // as not chosen and end as WriteDpad ends the lists it does not choose.
    for (const auto* list : {&buttonLeftNames, &buttonRightNames, &buttonUpNames, &buttonDownNames})
      ReleaseButtons(*list);
    // Written after the releases, so a button that is also in a direction list ends with the
    // middle's state.
    for (ZelkButton b : DpadMiddleButtons) SetButton(b, s);
    return;
  }
  DPad_Not_MiddlePress = true;
  // Done before WriteDpad so that a button shared with the chosen direction ends with the click's
  // state.
  ReleaseButtons(DpadMiddleButtons);
  WriteDpad(axis, s, buttonLeftNames, buttonRightNames, buttonUpNames, buttonDownNames);
}

void OculusControls::UpdateSwipe() {
  // Cleared on every update, so a swipe is reported for one frame only.
  controllerSwipe = SwipeState::None;
  if (controllerConnected) ProcessSwipe(startSwipeTimeLeft, swipeStart, controllerSwipe, curTouch);
}

void OculusControls::ProcessSwipe(float& startTime, engine::Vector2& startPos, SwipeState& swipe,
                                  engine::Vector2& touch) {
  auto kit = Kit();
  // Unscaled time keeps the swipe window the same when game time is slowed or paused.
  float now = engine::Time::UnscaledTimeSinceStart();
  if (kit.GetTouchDown(kPadTouch)) {
    startPos = kit.Get(OculusAxis2D::PrimaryTouchpad);
    startTime = now;
    // A touch that comes and goes within one frame is never read while
    // touching; it must measure from its own start, not from where the
    // previous gesture ended.
    touch = startPos;
  }
  // In the frame of the lift GetTouch is false, so touch keeps the last position read under the
  // finger instead of an axis value without one.
  if (kit.GetTouch(kPadTouch)) touch = kit.Get(OculusAxis2D::PrimaryTouchpad);
  // A swipe is judged only at the lift and must be quicker than swipeTime: with 0.25, a gesture of
  // 0.2 s counts and one of 0.25 s does not.
  if (!kit.GetTouchUp(kPadTouch) || now - startTime >= swipeTime) return;

  // The whole path from start to last position is measured: from (-0.5, 0) to (0.4, 0.1) the delta
  // is (0.9, 0.1), so x decides and passes a swipeLength of 0.75.
  if (SwipeState s = SwipeFromDelta(touch - startPos, swipeLength); s != SwipeState::None) swipe = s;
}

void OculusControls::UpdateTouchState() {
  curTouchState = TouchState::None;
  if (!controllerConnected) return;
  curTouchState = NextTouchState(Kit().GetTouch(kPadTouch), wasTouching);
}

void OculusControls::UpdatePointerRaycast() {
  // A missing reticle costs one warning and the cast still runs; a missing origin skips the cast.
  ControllerPointer* reticle = controllerPointer.get();
  if (!reticle && !warnedNoReticle_) {
    warnedNoReticle_ = true;
    engine::Log::Warning("OculusControls on '" + gameObject()->name() +
                         "': no controllerPointer set; the pointer hovers but shows no reticle");
  }
  engine::Transform* origin = controllerTransform.get();
  if (!origin) return;
  PointerRaycast::Run(origin->position(), reticle, HitInteractableObject, pointerDirection);
}

bool OculusControls::Touched() const { return Kit().GetTouch(kPadTouch); }

SwipeState OculusControls::GetSwipe(Handedness) const { return controllerSwipe; }

bool OculusControls::IsTouching() const {
  return controllerConnected && (curTouchState == TouchState::Pressed || curTouchState == TouchState::Held);
}

TouchState OculusControls::GetTouchState() const { return curTouchState; }

engine::Vector2 OculusControls::GetTouchPosition() {
  if (controllerConnected && Touched()) {
    // Maps -1..1 to 0..1 and then flips y: a native (0, 0.5) becomes (0.5, 0.75) and is stored as
    // (0.5, 0.25). After the lift the stored value is returned unchanged.
    engine::Vector2 p = Kit().Get(OculusAxis2D::PrimaryTouchpad) / 2.0f + engine::Vector2{0.5f, 0.5f};
    lastRightTouchPos = {p.x, 1.0f - p.y};
  }
  return lastRightTouchPos;
}

engine::Vector2 OculusControls::GetNativeTouchPosition() const {
  if (controllerConnected && Touched()) return Kit().Get(OculusAxis2D::PrimaryTouchpad);
  // This is also the value of a touch at the exact centre, so callers need the touch state to tell
  // the two apart.
  return {0, 0};
}

engine::Quaternion OculusControls::GetControllerOrientation() const {
  if (!controllerConnected) return engine::Quaternion::identity();
  // Looked up by name on each call, so no pointer to the hand can go stale; without a hand the
  // answer is the identity rotation.
  engine::GameObject* hand = engine::GameObject::Find(kHandObjectName);
  return hand ? hand->transform()->rotation() : engine::Quaternion::identity();
}

void OculusControls::SetPointerTransform(engine::Transform* pointerTransform) const {
  if (!controllerConnected || !pointerTransform) return;
  engine::GameObject* hand = engine::GameObject::Find(kHandObjectName);
  if (!hand) return;
  pointerTransform->SetPositionAndRotation(hand->transform()->position(), hand->transform()->rotation());
}

engine::Transform* OculusControls::GetPointerCurrentObject() const {
  PointerIOBJ* t = PointerRaycast::LiveTarget(HitInteractableObject);
  return t ? t->transform() : nullptr;
}

float OculusControls::GetCurrentHeightOffset() const {
  auto* rig = hmd.get();
  return rig ? rig->transform()->localPosition().y : 0.0f;
}

bool OculusControls::ShowControllerUI() const { return false; }
// Turning and speed steps react to Pressed alone, so one click gives one step however long it is
// held.
bool OculusControls::RotatedLeft() const { return GetButtonState(ZelkButton::DPadLeft) == ButtonState::Pressed; }
bool OculusControls::RotatedRight() const { return GetButtonState(ZelkButton::DPadRight) == ButtonState::Pressed; }
bool OculusControls::SpeedIncreased() const { return GetButtonState(ZelkButton::DPadUp) == ButtonState::Pressed; }
bool OculusControls::SpeedDecreased() const { return GetButtonState(ZelkButton::DPadDown) == ButtonState::Pressed; }

void OculusControls::Reflect(engine::TypeBuilder<OculusControls>& t) {
  // The base's fields are included first. The strings are the names scene data uses, so renaming
  // one means changing the scenes as well.
  t.Base<Controls>()
      .Field("trackedRemote", &OculusControls::trackedRemote)
      .Field("controller", &OculusControls::controller)
      .Field("controllerLeft", &OculusControls::controllerLeft)
      .Field("controllerRight", &OculusControls::controllerRight)
      .Field("hmd", &OculusControls::hmd)
      .Field("controllerPointer", &OculusControls::controllerPointer)
      .Field("triggerButtons", &OculusControls::triggerButtons)
      .Field("bumperButtons", &OculusControls::bumperButtons)
      .Field("touchpadButtons", &OculusControls::touchpadButtons)
      .Field("DpadUpButtons", &OculusControls::DpadUpButtons)
      .Field("DpadDownButtons", &OculusControls::DpadDownButtons)
      .Field("DpadRightButtons", &OculusControls::DpadRightButtons)
      .Field("DpadLeftButtons", &OculusControls::DpadLeftButtons)
      .Field("menuButtons", &OculusControls::menuButtons)
      .Field("DpadMiddleButtons", &OculusControls::DpadMiddleButtons)
      .Field("swipeTime", &OculusControls::swipeTime)
      .Field("swipeLength", &OculusControls::swipeLength)
      .Field("deadzone", &OculusControls::deadzone)
      .Field("controlsImageGear", &OculusControls::controlsImageGear);
}

}  // namespace game
