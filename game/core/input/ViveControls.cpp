/*
 * Fills the logical button table from the right hand's boolean actions each frame and answers the
 * game's input queries from it. The pose component pushes the connection through
 * OnConnectedChanged, and OnUpdate then rebuilds the table and casts the pointer. Turn queries
 * read the table, so they depend on the scene's button lists, while the speed queries ask the kit
 * directly. Orientation and pointer pose come from the player rig found once in OnCreate, not from
 * the controller.
 */
#include "game/core/input/ViveControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/input/PointerRaycast.h"
#include "game/core/player/PlayerController.h"

namespace game {

using engine::xr::ViveInputSource;

namespace {
constexpr ViveInputSource kHand = ViveInputSource::RightHand;
}

void ViveControls::OnCreate() {
  Controls::OnCreate();
  if (removedAsDuplicate()) return;
  // The rig above the back end, not the back end's own object.
  engine::Transform* parent = transform()->parent();
  // With no parent or no PlayerController above, the handle stays empty; orientation is then
  // identity and SetPointerTransform leaves its argument untouched.
  if (parent)
    m_playerController =
        engine::Handle<PlayerController>(parent->gameObject()->GetComponentInParent<PlayerController>());
}

// Only the flag is taken; tracker and source are ignored, so the scene must bind this to the
// tracker of the hand that is read.
void ViveControls::OnConnectedChanged(engine::xr::VivePoseTracker*, ViveInputSource, bool connected) {
  controllerConnected = connected;
}

void ViveControls::OnUpdate() {
  if (removedAsDuplicate()) return;
  UpdateButtonStates();
  controllerSwipe = SwipeState::None;
  curTouchState = TouchState::None;
  // Runs even while disconnected, because the ray needs only controllerTransform and not the
  // controller's state.
  UpdatePointerRaycast();
}

void ViveControls::UpdateButtonStates() {
  // Reset comes before the connection test, so a button held at the moment of a disconnect does
  // not stay Held.
  ResetButtonTable();
  if (!controllerConnected) return;
  SetButtonMaskButtons(triggerButtons, triggerButton);
  SetButtonMaskButtons(menuButtons, menuButton);
  SetButtonMaskButtons(DpadLeftButtons, rotateLeftButton);
  SetButtonMaskButtons(DpadRightButtons, rotateRightButton);
  SetButtonMaskButtons(DpadUpButtons, ballSpeedIncreasedButton);
  SetButtonMaskButtons(DpadDownButtons, ballSpeedDecreasedButton);
}

// Either-or, unlike the other back ends: an action that went down and up
// within one frame still shows as Pressed, so a quick tap is never lost.
void ViveControls::SetButtonMaskButtons(const std::vector<ZelkButton>& buttonNames,
                                        const engine::xr::ViveBooleanAction& button) {
  auto kit = engine::xr::ViveKit::Current();
  ButtonState s = ButtonState::None;
  // Down is tested before the plain state because both can be true in the press frame. A press in
  // frame 10 released in frame 13 gives Pressed, Held, Held, Released.
  if (kit.GetStateDown(button, kHand))
    s = ButtonState::Pressed;
  else if (kit.GetState(button, kHand))
    s = ButtonState::Held;
  else if (kit.GetStateUp(button, kHand))
    s = ButtonState::Released;
  else
    return;
  for (ZelkButton b : buttonNames) SetButton(b, s);
}

void ViveControls::UpdatePointerRaycast() {
  ControllerPointer* reticle = controllerPointer.get();
  // The flag limits the warning to once per object; the cast below still runs and gets a null
  // reticle.
  if (!reticle && !warnedNoReticle_) {
    warnedNoReticle_ = true;
    engine::Log::Warning("ViveControls on '" + gameObject()->name() +
                         "': no controllerPointer set; the pointer hovers but shows no reticle");
  }
  engine::Transform* origin = controllerTransform.get();
  if (!origin) return;  // the ray starts at the authored controller transform
  PointerRaycast::Run(origin->position(), reticle, HitInteractableObject, pointerDirection);
}

engine::Transform* ViveControls::PlayerRig() const {
  PlayerController* p = m_playerController.get();
  return p ? p->transform() : nullptr;
}

SwipeState ViveControls::GetSwipe(Handedness) const { return controllerSwipe; }
bool ViveControls::IsTouching() const { return false; }
TouchState ViveControls::GetTouchState() const { return curTouchState; }
engine::Vector2 ViveControls::GetTouchPosition() { return lastRightTouchPos; }

engine::Quaternion ViveControls::GetControllerOrientation() const {
  engine::Transform* rig = controllerConnected ? PlayerRig() : nullptr;
  return rig ? rig->rotation() : engine::Quaternion::identity();
}

void ViveControls::SetPointerTransform(engine::Transform* pointerTransform) const {
  engine::Transform* rig = controllerConnected ? PlayerRig() : nullptr;
  if (rig && pointerTransform) pointerTransform->SetPositionAndRotation(rig->position(), rig->rotation());
}

engine::Transform* ViveControls::GetPointerCurrentObject() const {
  // The hit handle may outlive its object, so the target goes through LiveTarget and callers must
  // expect null.
  PointerIOBJ* t = PointerRaycast::LiveTarget(HitInteractableObject);
  return t ? t->transform() : nullptr;
}

float ViveControls::GetCurrentHeightOffset() const {
  engine::Transform* h = hmd.get();
  return h ? h->localPosition().y : 0.0f;
}

bool ViveControls::ShowControllerUI() const { return false; }
// True for the press frame alone, so holding the pad asks for one turn. DPadLeft must be listed in
// a row, normally DpadLeftButtons.
bool ViveControls::RotatedLeft() const { return GetButtonState(ZelkButton::DPadLeft) == ButtonState::Pressed; }
bool ViveControls::RotatedRight() const { return GetButtonState(ZelkButton::DPadRight) == ButtonState::Pressed; }
bool ViveControls::SpeedIncreased() const {
  return engine::xr::ViveKit::Current().GetStateDown(ballSpeedIncreasedButton, kHand);
}
bool ViveControls::SpeedDecreased() const {
  return engine::xr::ViveKit::Current().GetStateDown(ballSpeedDecreasedButton, kHand);
}

void ViveControls::Reflect(engine::TypeBuilder<ViveControls>& t) {
  // The strings are the names scene data uses, so renaming one detaches stored values.
  // controllerConnected is left out because it is runtime state.
  t.Base<Controls>()
      .Field("hmd", &ViveControls::hmd)
      .Field("controllerPointer", &ViveControls::controllerPointer)
      .Field("triggerButton", &ViveControls::triggerButton)
      .Field("menuButton", &ViveControls::menuButton)
      .Field("rotateLeftButton", &ViveControls::rotateLeftButton)
      .Field("rotateRightButton", &ViveControls::rotateRightButton)
      .Field("ballSpeedIncreasedButton", &ViveControls::ballSpeedIncreasedButton)
      .Field("ballSpeedDecreasedButton", &ViveControls::ballSpeedDecreasedButton)
      .Field("triggerButtons", &ViveControls::triggerButtons)
      .Field("DpadRightButtons", &ViveControls::DpadRightButtons)
      .Field("DpadLeftButtons", &ViveControls::DpadLeftButtons)
      .Field("menuButtons", &ViveControls::menuButtons)
      .Field("DpadUpButtons", &ViveControls::DpadUpButtons)
      .Field("DpadDownButtons", &ViveControls::DpadDownButtons)
      .Method("OnConnectedChanged", &ViveControls::OnConnectedChanged);
}

}  // namespace game
