#pragma once
// The six input back ends as the tests build them, each behind one small rig
// adapter: it builds the rig as its boot scene carries it (or a minimal one),
// names the controls that feed its lists, and scripts a finger on its touch
// control. The contract suite runs every rig through the same tests; each back
// end's own tests use its rig directly (BackEndTest<Rig>).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/xr/DaydreamHeadset.h"
#include "engine/xr/DaydreamTrackedController.h"
#include "engine/xr/FocusPoseTracker.h"
#include "engine/xr/OculusCameraRig.h"
#include "engine/xr/XrSystem.h"
#include "game/core/input/DaydreamControls.h"
#include "game/core/input/QuestControls.h"
#include "game/core/input/RiftControls.h"
#include "game/core/input/ViveControls.h"
#include "game/core/input/WaveControls.h"
#include "tests/game/core/input/GoRig.h"
#include "tests/game/core/input/InputTestSupport.h"

namespace game::test {

/// One row of a back end's fill: a physical control and the logical button its list feeds.
struct ButtonRow {
  const char* name;
  std::function<void(bool)> set;  ///< presses (true) or releases the control
  ZelkButton button;
  std::function<void()> arrange = [] {};  ///< points the lists at the button before the row runs
};

/// What every rig adapter offers the shared tests. Build runs inside a test's world,
/// after the devices were configured for the rig's family.
class BackEndRig {
 public:
  virtual ~BackEndRig() = default;
  /// Builds the rig and makes its back end live (Controls::Instance).
  virtual void Build() = 0;
  virtual Controls* controls() const = 0;
  /// The back end's own idea of whether its controller is there.
  virtual bool connected() const = 0;
  virtual engine::Vector2 nativeTouch() const = 0;
  /// Every control that feeds a list, in the rig's own mapping.
  virtual std::vector<ButtonRow> Rows() = 0;
  /// Puts a finger on the back end's touch control at `at` (the pad, or the
  /// clicked stick of a Touch controller), or lifts it where it is.
  virtual void Touch(bool on, engine::Vector2 at = {}) = 0;
  /// Moves the finger that is on the touch control.
  virtual void MoveTouch(engine::Vector2 at) = 0;
  /// Puts the headset at this height above the rig's origin.
  virtual void SetHeadHeight(float y) = 0;
  /// The object the back end reads its controller from (destroying it loses
  /// the controller); null where the connection is pushed instead.
  virtual engine::GameObject* controllerObject() const = 0;
  /// The pose the orientation and pointer-pose queries must answer; none where
  /// they answer the identity and write nothing.
  virtual std::optional<engine::xr::Pose> HandPose() const = 0;
  /// Adds a back end of the rig's kind to `go` (a second one, for the duplicate rule).
  virtual Controls* AddSecond(engine::GameObject* go) const = 0;

 protected:
  static engine::xr::DeviceModel& devices() { return engine::xr::XrSystem::Current().devices(); }
  static void Press(engine::xr::Hand h, engine::xr::Control k, bool on) {
    EXPECT_TRUE(devices().SetPressed(h, k, on)) << "the family's controller lacks the control";
  }
  static void PadTouch(engine::xr::Hand h, bool on, engine::Vector2 at) {
    EXPECT_TRUE(devices().SetTouched(h, engine::xr::Control::Touchpad, on));
    if (on) {
      EXPECT_TRUE(devices().SetAxis(h, engine::xr::Axis::Touchpad, at));
    }
  }
  static std::function<void(bool)> Presser(engine::xr::Control k, engine::xr::Hand h = engine::xr::Hand::Right) {
    return [k, h](bool on) { Press(h, k, on); };
  }
  static engine::xr::Pose WorldPose(const engine::GameObject* go) {
    return {go->transform()->position(), go->transform()->rotation()};
  }
};

/// The Go remote (tests/game/core/input/GoRig.h): trigger -> Action, back -> Back.
class GoBackEnd : public BackEndRig {
 public:
  static constexpr engine::xr::HeadsetFamily kFamily = engine::xr::HeadsetFamily::Oculus_Go;
  void Build() override { rig = BuildGoRig(); }
  Controls* controls() const override { return rig.controls; }
  bool connected() const override { return rig.controls->controllerConnected; }
  engine::Vector2 nativeTouch() const override { return rig.controls->GetNativeTouchPosition(); }
  std::vector<ButtonRow> Rows() override;
  void Touch(bool on, engine::Vector2 at = {}) override { PadTouch(engine::xr::Hand::Right, on, at); }
  void MoveTouch(engine::Vector2 at) override;
  void SetHeadHeight(float y) override { rig.cameraRig->transform()->SetLocalPosition({0, y, 0}); }
  engine::GameObject* controllerObject() const override { return rig.remote; }
  std::optional<engine::xr::Pose> HandPose() const override { return WorldPose(rig.remote); }
  Controls* AddSecond(engine::GameObject* go) const override { return go->AddComponent<OculusControls>(); }

  GoRig rig;
};

/// The lists of the Touch-controller back ends, and the control of the right
/// controller that feeds each.
using TouchList = std::vector<ZelkButton> OculusTouchControls::*;
struct TouchRow {
  const char* name;
  TouchList list;
  engine::xr::Hand hand;
  engine::xr::Control control;
};

struct RiftTraits {
  using BackEnd = RiftControls;
  static constexpr engine::xr::HeadsetFamily kFamily = engine::xr::HeadsetFamily::Oculus_Rift;
  static constexpr const char* kRigName = "OVRCameraRigRift";
  static std::vector<TouchRow> Rows();
};

// With both Touch controllers connected the kit's active controller is the
// right one, the one with the pointer: every Quest row reads the right hand.
struct QuestTraits {
  using BackEnd = QuestControls;
  static constexpr engine::xr::HeadsetFamily kFamily = engine::xr::HeadsetFamily::Oculus_Quest;
  static constexpr const char* kRigName = "OVRCameraRigQuest";
  static std::vector<TouchRow> Rows();
};

/// A Rift or Quest rig: the camera rig, the hand object under the right anchor
/// carrying the tracked remote, and the back end with the D-pad lists and
/// VelocityChange. Its touch control is the right stick while clicked.
template <class Traits>
class TouchBackEnd : public BackEndRig {
 public:
  using BackEnd = typename Traits::BackEnd;
  static constexpr engine::xr::HeadsetFamily kFamily = Traits::kFamily;

  void Build() override { c = Make(true); }
  /// Builds another rig of this kind; live makes its back end Controls::Instance.
  BackEnd* Make(bool live);
  Controls* controls() const override { return c; }
  bool connected() const override { return c->controllerConnected; }
  engine::Vector2 nativeTouch() const override { return c->GetNativeTouchPosition(); }
  std::vector<ButtonRow> Rows() override;
  void ClearLists() {
    for (const TouchRow& r : Traits::Rows()) (c->*r.list).clear();
  }
  void Stick(engine::Vector2 at) {
    EXPECT_TRUE(devices().SetAxis(engine::xr::Hand::Right, engine::xr::Axis::Thumbstick, at));
  }
  void Touch(bool on, engine::Vector2 at = {}) override {
    if (on) Stick(at);
    Press(engine::xr::Hand::Right, engine::xr::Control::Thumbstick, on);  // lifts with the stick where it is
  }
  void MoveTouch(engine::Vector2 at) override { Stick(at); }
  void SetHeadHeight(float y) override { cameraRig->transform()->SetLocalPosition({0, y, 0}); }
  engine::GameObject* controllerObject() const override { return hand; }
  std::optional<engine::xr::Pose> HandPose() const override { return WorldPose(hand); }
  Controls* AddSecond(engine::GameObject* go) const override { return go->AddComponent<BackEnd>(); }

  engine::GameObject* rig = nullptr;
  engine::xr::OculusCameraRig* cameraRig = nullptr;
  engine::GameObject* hand = nullptr;
  BackEnd* c = nullptr;
};

using RiftBackEnd = TouchBackEnd<RiftTraits>;
using QuestBackEnd = TouchBackEnd<QuestTraits>;

/// The Vive rig as the boot scene carries it (loaded from scene data): the back
/// end bound to the right hand's pose tracker by name, its connection pushed
/// by the tracker's notification. Trigger -> Action, menu -> Menu, touchpad
/// left/right edge clicks -> DPadLeft/DPadRight, up/down the speed actions.
class ViveBackEnd : public BackEndRig {
 public:
  static constexpr engine::xr::HeadsetFamily kFamily = engine::xr::HeadsetFamily::Vive;
  /// Whether the right wand is there when the rig starts (set before Build).
  bool connectedAtStart = true;

  void Build() override;
  Controls* controls() const override { return c; }
  bool connected() const override { return c->controllerConnected; }
  engine::Vector2 nativeTouch() const override { return c->GetNativeTouchPosition(); }
  std::vector<ButtonRow> Rows() override;
  /// A click on the pad with the finger at `at` (the Vive reads no touch, only clicks).
  void Touch(bool on, engine::Vector2 at = {}) override {
    PadTouch(engine::xr::Hand::Right, on, at);
    Press(engine::xr::Hand::Right, engine::xr::Control::Touchpad, on);
  }
  void MoveTouch(engine::Vector2 at) override {
    EXPECT_TRUE(devices().SetAxis(engine::xr::Hand::Right, engine::xr::Axis::Touchpad, at));
  }
  void SetHeadHeight(float y) override;
  engine::GameObject* controllerObject() const override { return nullptr; }
  /// Without a player rig above the back end (this rig has none).
  std::optional<engine::xr::Pose> HandPose() const override { return std::nullopt; }
  Controls* AddSecond(engine::GameObject* go) const override { return go->AddComponent<ViveControls>(); }

  ViveControls* c = nullptr;
};

/// The Daydream rig: "head" with the headset, "Controller" with the tracked
/// controller, and the back end. App -> Menu, pad click -> Action, the D-pad
/// from edge touches.
class DaydreamBackEnd : public BackEndRig {
 public:
  static constexpr engine::xr::HeadsetFamily kFamily = engine::xr::HeadsetFamily::Daydream;
  void Build() override;
  Controls* controls() const override { return c; }
  bool connected() const override { return c->isControllerConnected(); }
  engine::Vector2 nativeTouch() const override { return c->GetNativeTouchPosition(); }
  std::vector<ButtonRow> Rows() override;
  void Touch(bool on, engine::Vector2 at = {}) override { PadTouch(engine::xr::Hand::Right, on, at); }
  void MoveTouch(engine::Vector2 at) override { PadTouch(engine::xr::Hand::Right, true, at); }
  void SetHeadHeight(float y) override { devices().SetHeadPosition({0, y, 0}); }
  engine::GameObject* controllerObject() const override { return controller; }
  std::optional<engine::xr::Pose> HandPose() const override { return WorldPose(controller); }
  Controls* AddSecond(engine::GameObject* go) const override { return go->AddComponent<DaydreamControls>(); }

  engine::GameObject* head = nullptr;
  engine::xr::DaydreamHeadset* headset = nullptr;
  engine::GameObject* controller = nullptr;
  engine::xr::DaydreamTrackedController* tracked = nullptr;
  DaydreamControls* c = nullptr;
};

/// The Vive Focus rig as the boot scene carries it: "FocusRig" with the back
/// end, "Controller" whose first child has the controller's tracker, and
/// "head". Trigger -> Action, menu -> Menu, pad press -> Back.
class WaveBackEnd : public BackEndRig {
 public:
  static constexpr engine::xr::HeadsetFamily kFamily = engine::xr::HeadsetFamily::ViveFocus;
  /// The controller tracker's role (set before Build).
  engine::xr::FocusRole role = engine::xr::FocusRole::RightController;

  void Build() override;
  Controls* controls() const override { return c; }
  bool connected() const override { return c->isControllerConnected(); }
  engine::Vector2 nativeTouch() const override { return c->GetNativeTouchPosition(); }
  std::vector<ButtonRow> Rows() override;
  void Touch(bool on, engine::Vector2 at = {}) override { PadTouch(engine::xr::Hand::Right, on, at); }
  void MoveTouch(engine::Vector2 at) override { PadTouch(engine::xr::Hand::Right, true, at); }
  void SetHeadHeight(float y) override { devices().SetHeadPosition({0, y, 0}); }
  engine::GameObject* controllerObject() const override { return hand; }
  /// The device's own pose (the rig stands at the origin).
  std::optional<engine::xr::Pose> HandPose() const override;
  Controls* AddSecond(engine::GameObject* go) const override { return go->AddComponent<WaveControls>(); }

  engine::GameObject* rig = nullptr;
  engine::GameObject* hand = nullptr;
  engine::GameObject* head = nullptr;
  engine::xr::FocusPoseTracker* tracker = nullptr;
  WaveControls* c = nullptr;
};

/// A back end's own tests: the input world configured for the rig's family,
/// the scripted pointer scene installed, and the rig (built by the test, or by
/// a derived fixture's SetUp).
template <class Rig>
class BackEndTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    devices().Configure(Rig::kFamily);
    pointer.Install();
  }
  ButtonState S(ZelkButton b) const { return rig.controls()->GetButtonState(b); }

  ScriptedPointerScene pointer;
  Rig rig;
};

// ---- TouchBackEnd (a template, so defined here)

template <class Traits>
typename TouchBackEnd<Traits>::BackEnd* TouchBackEnd<Traits>::Make(bool live) {
  rig = engine::GameObject::Create(Traits::kRigName);
  cameraRig = rig->AddComponent<engine::xr::OculusCameraRig>();
  hand = engine::GameObject::Create(BackEnd::kHandObjectName, cameraRig->rightHandAnchor());
  auto* remote = hand->AddComponent<engine::xr::OculusTrackedRemote>();
  engine::GameObject* go = engine::GameObject::Create("TouchControls", rig->transform());
  go->SetActive(false);
  BackEnd* b = go->AddComponent<BackEnd>();
  b->controller = remote;
  b->DpadUpButtons = {ZelkButton::DPadUp};
  b->DpadDownButtons = {ZelkButton::DPadDown};
  b->DpadLeftButtons = {ZelkButton::DPadLeft};
  b->DpadRightButtons = {ZelkButton::DPadRight};
  b->velocityButtons = {ZelkButton::VelocityChange};
  go->SetActive(true);
  if (live) {
    Controls::Instance = engine::Handle<Controls>(b);
    b->hmd = cameraRig;
  }
  return b;
}

// Each row alone: the other lists are emptied and its own feeds Action.
template <class Traits>
std::vector<ButtonRow> TouchBackEnd<Traits>::Rows() {
  std::vector<ButtonRow> rows;
  for (const TouchRow& r : Traits::Rows()) {
    TouchList list = r.list;
    rows.push_back({r.name, Presser(r.control, r.hand), ZelkButton::Action, [this, list] {
                      ClearLists();
                      (c->*list) = {ZelkButton::Action};
                    }});
  }
  return rows;
}

}  // namespace game::test
