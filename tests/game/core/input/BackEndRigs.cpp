/*
 * Sets up one rig per headset family in the running test's world and says which device control
 * should light which logical button. Build creates or loads the objects, fills the back end's
 * handles and button lists, and leaves that back end as Controls::Instance. Rows then returns
 * closures that write to the simulated devices, with an arrange step where the lists must change
 * first. Several closures capture the rig and use its back end pointer, so Build has to come
 * before them and the rig has to outlive them.
 */
#include "tests/game/core/input/BackEndRigs.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/xr/FocusKit.h"
#include "engine/xr/Xr.h"
#include "tests/support/WorldFixture.h"

namespace game::test {

using engine::xr::Control;
using engine::xr::Hand;

// ---- Go

std::vector<ButtonRow> GoBackEnd::Rows() {
  // Neither row has an arrange step, so the default empty one applies and the lists stay as the
  // built rig has them.
  return {{"trigger", Presser(Control::Trigger), ZelkButton::Action},
          {"back", Presser(Control::Back), ZelkButton::Back}};
}

void GoBackEnd::MoveTouch(engine::Vector2 at) {
  // Writes the axis alone; the touched flag stays as the last Touch left it.
  EXPECT_TRUE(devices().SetAxis(Hand::Right, engine::xr::Axis::Touchpad, at));
}

// ---- Rift and Quest

std::vector<TouchRow> RiftTraits::Rows() {
  // Trigger and bumper share one physical control here. The rows can still be told apart because
  // TouchBackEnd::Rows empties every listed list before it gives Action to the one under test.
  return {{"trigger", &OculusTouchControls::triggerButtons, Hand::Right, Control::Trigger},
          {"bumper", &OculusTouchControls::bumperButtons, Hand::Right, Control::Trigger},
          {"velocity", &OculusTouchControls::velocityButtons, Hand::Right, Control::ButtonB},
          {"menu", &OculusTouchControls::menuButtons, Hand::Right, Control::ButtonA},
          {"touchpad", &OculusTouchControls::touchpadButtons, Hand::Right, Control::Thumbstick}};
}

std::vector<TouchRow> QuestTraits::Rows() {
  // Unlike on the Rift, the bumper list has a control of its own, the grip.
  return {{"trigger", &OculusTouchControls::triggerButtons, Hand::Right, Control::Trigger},
          {"bumper", &OculusTouchControls::bumperButtons, Hand::Right, Control::Grip},
          {"velocity", &OculusTouchControls::velocityButtons, Hand::Right, Control::ButtonB},
          {"menu", &OculusTouchControls::menuButtons, Hand::Right, Control::ButtonA},
          {"touchpad", &OculusTouchControls::touchpadButtons, Hand::Right, Control::Thumbstick}};
}

// ---- Vive

namespace {
// Logical buttons as their numbers would do too (Action 3, DPadLeft 7, DPadRight 8, Menu 9); names read better.
const char* kViveScene = R"json({"objects": [
  {"id": 1, "name": "[CameraRig]", "children": [
    {"id": 2, "name": "ViveControls", "components": [{"type": "ViveControls", "fields": {
      "controllerTransform": {"object": 3},
      "triggerButton": "trigger", "menuButton": "menu",
      "rotateLeftButton": "touchpad/left", "rotateRightButton": "touchpad/right",
      "ballSpeedIncreasedButton": "touchpad/up", "ballSpeedDecreasedButton": "touchpad/down",
      "triggerButtons": ["Action"], "menuButtons": ["Menu"], "DpadLeftButtons": ["DPadLeft"], "DpadRightButtons": ["DPadRight"]}}]},
    {"id": 3, "name": "Controller (right)", "components": [{"type": "VivePoseTracker", "fields": {
      "inputSource": "right",
      "onConnectedChanged": [{"object": 2, "component": "ViveControls", "method": "OnConnectedChanged"}]}}]},
    {"id": 4, "name": "Camera (eye)"}]}]})json";
}  // namespace

void ViveBackEnd::Build() {
  // The scene data names its component types as strings, so the XR types are registered before the
  // load.
  engine::RegisterXrTypes();
  // Set ahead of the load, so the pose tracker starts with the wand already present or absent.
  EXPECT_TRUE(devices().SetConnected(Hand::Right, connectedAtStart));
  EXPECT_NE(engine::SceneManager::LoadSceneFile(engine::test::WriteTempFile("vive.json", kViveScene),
                                                engine::LoadSceneMode::Additive),
            nullptr);
  engine::GameObject* go = engine::GameObject::Find("ViveControls");
  c = go ? go->GetComponent<ViveControls>() : nullptr;
  // A failed ASSERT leaves Build only: the caller carries on with c null and Controls::Instance
  // not set here.
  ASSERT_NE(c, nullptr);
  Controls::Instance = engine::Handle<Controls>(c);
}

std::vector<ButtonRow> ViveBackEnd::Rows() {
  // The outer lambda fixes the finger position and returns the press closure. Touch moves the
  // finger before it clicks, so the click already finds it there: {-0.9, 0.1} is far left and
  // barely off the horizontal axis.
  auto edge = [this](engine::Vector2 at) { return [this, at](bool on) { Touch(on, at); }; };
  return {{"trigger", Presser(Control::Trigger), ZelkButton::Action},
          {"menu", Presser(Control::Menu), ZelkButton::Menu},
          {"left edge click", edge({-0.9f, 0.1f}), ZelkButton::DPadLeft},
          {"right edge click", edge({0.9f, -0.1f}), ZelkButton::DPadRight}};
}

// The height comes from the eye camera the back end is given as its headset.
void ViveBackEnd::SetHeadHeight(float y) {
  engine::GameObject* cam = engine::GameObject::Find("Camera (eye)");
  cam->transform()->SetLocalPosition({0, y, 0});
  // The scene fields name no hmd, so the back end has its headset only after this call.
  c->hmd = engine::Handle<engine::Transform>(cam->transform());
}

// ---- Daydream

void DaydreamBackEnd::Build() {
  engine::GameObject* rig = engine::GameObject::Create("DaydreamRig");
  head = engine::GameObject::Create("head", rig->transform());
  headset = head->AddComponent<engine::xr::DaydreamHeadset>();
  controller = engine::GameObject::Create("Controller", rig->transform());
  tracked = controller->AddComponent<engine::xr::DaydreamTrackedController>();
  engine::GameObject* backEnd = engine::GameObject::Create("DaydreamControls", rig->transform());
  // A back end added to an active object runs its creation step at once. Keeping the object
  // inactive delays that until the handles and lists below are filled.
  backEnd->SetActive(false);
  c = backEnd->AddComponent<DaydreamControls>();
  c->controller = engine::Handle<engine::xr::DaydreamTrackedController>(tracked);
  c->controllerTransform = engine::Handle<engine::Transform>(controller->transform());
  c->hmd = engine::Handle<engine::xr::DaydreamHeadset>(headset);
  c->menuButtons = {ZelkButton::Menu};
  c->touchpadButtons = {ZelkButton::Action};
  c->DpadUpButtons = {ZelkButton::DPadUp};
  c->DpadDownButtons = {ZelkButton::DPadDown};
  c->DpadLeftButtons = {ZelkButton::DPadLeft};
  c->DpadRightButtons = {ZelkButton::DPadRight};
  backEnd->SetActive(true);
  // A back end registers itself only under the Focus rig's name, so this one is made live by hand.
  Controls::Instance = engine::Handle<Controls>(c);
}

std::vector<ButtonRow> DaydreamBackEnd::Rows() {
  return {{"app button", Presser(Control::Menu), ZelkButton::Menu},
          {"pad click", Presser(Control::Touchpad), ZelkButton::Action}};
}

// ---- Vive Focus

void WaveBackEnd::Build() {
  rig = engine::GameObject::Create(Controls::kViveFocusRigName);
  // The whole rig stays inactive while it is built, so the trackers and the back end wake with
  // roles, handles and lists in place.
  rig->SetActive(false);
  engine::GameObject* controllerRoot = engine::GameObject::Create("Controller", rig->transform());
  hand = engine::GameObject::Create("Hand", controllerRoot->transform());
  tracker = hand->AddComponent<engine::xr::FocusPoseTracker>();
  // Copied once, so changing the rig's role after Build does not reach the tracker.
  tracker->role = role;
  head = engine::GameObject::Create("head", rig->transform());
  auto* headTracker = head->AddComponent<engine::xr::FocusPoseTracker>();
  headTracker->role = engine::xr::FocusRole::Head;
  c = rig->AddComponent<WaveControls>();
  c->controller = engine::Handle<engine::xr::FocusPoseTracker>(tracker);
  c->hmd = engine::Handle<engine::xr::FocusPoseTracker>(headTracker);
  c->triggerButtons = {ZelkButton::Action};
  c->menuButtons = {ZelkButton::Menu};
  c->touchpadButtons = {ZelkButton::Back};
  c->DpadUpButtons = {ZelkButton::DPadUp};
  c->DpadDownButtons = {ZelkButton::DPadDown};
  c->DpadLeftButtons = {ZelkButton::DPadLeft};
  c->DpadRightButtons = {ZelkButton::DPadRight};
  rig->SetActive(true);  // the back end registers itself: its object is the Focus rig
}

std::vector<ButtonRow> WaveBackEnd::Rows() {
  return {{"trigger (digital and analogue ids)", Presser(Control::Trigger), ZelkButton::Action},
          {"menu", Presser(Control::Menu), ZelkButton::Menu},
          {"pad press in the middle", Presser(Control::Touchpad), ZelkButton::Back},
          {"trigger through the bumper list", Presser(Control::Trigger), ZelkButton::VelocityChange, [this] {
             // Moves the same physical trigger to another list: with triggerButtons empty,
             // VelocityChange can only come through bumperButtons. The change is not undone, so
             // this row stands last; the first row needs Action in triggerButtons.
             c->triggerButtons.clear();
             c->bumperButtons = {ZelkButton::VelocityChange};
           }}};
}

std::optional<engine::xr::Pose> WaveBackEnd::HandPose() const {
  // Looked up on each call by the tracker's own role, so the answer follows the device as it is
  // now. With no device for that role there is no pose to expect.
  auto device = engine::xr::FocusKit::Current().GetDevice(tracker->role);
  if (!device) return std::nullopt;
  return engine::xr::Pose{device->position(), device->rotation()};
}

}  // namespace game::test
