#pragma once
// WaveControls: the input back end of the standalone Vive Focus and its
// controller (trigger, menu, a touchpad that is touched and pressed), read
// through the Focus kit. It sits on the Focus rig object (kViveFocusRigName)
// and so registers itself as the live back end when it is created. Turning and
// the speed step both come from the logical button Back, told apart by where
// the touchpad was pressed. Its per-frame step runs at order::kInputBackEnd and
// ends with the pointer cast.
//
// Presses come from the right-controller device; touch, axis, connection and
// pose from the device of `controller`'s role.
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Ray.h"
#include "engine/xr/FocusKit.h"
#include "engine/xr/FocusPoseTracker.h"
#include "game/core/input/ControllerPointer.h"
#include "game/core/input/Controls.h"
#include "game/core/input/PointerIOBJ.h"

namespace game {

class WaveControls : public Controls {
 public:
  /// The name of the rig's controller object, the first child of "Controller"
  /// (the hand object the level endings show and hide while this back end is live).
  static constexpr const char* kHandObjectName = "FocusController";

  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<WaveControls>& t);

  /// The controller's pose tracker (scene data, and set again by the player
  /// rig's back-end selection). Its role chooses the device; its transform
  /// becomes controllerTransform and the pointer ray's origin.
  engine::Handle<engine::xr::FocusPoseTracker> controller;
  /// The head's pose tracker; GetCurrentHeightOffset reads its local y.
  engine::Handle<engine::xr::FocusPoseTracker> hmd;
  /// The reticle.
  engine::Handle<ControllerPointer> controllerPointer;

  // Logical buttons fed by each physical control (scene data).
  std::vector<ZelkButton> triggerButtons;
  std::vector<ZelkButton> bumperButtons;
  std::vector<ZelkButton> touchpadButtons;
  std::vector<ZelkButton> DpadUpButtons;
  std::vector<ZelkButton> DpadDownButtons;
  std::vector<ZelkButton> DpadRightButtons;
  std::vector<ZelkButton> DpadLeftButtons;
  std::vector<ZelkButton> menuButtons;

  float swipeTime = 0.25f;
  float swipeLength = 0.75f;
  /// Horizontal dead zone of the D-pad; the vertical one is this plus kVerticalExtra.
  float deadzone = 0.75f;
  static constexpr float kVerticalExtra = 0.2f;

  /// The device of `controller`'s role (right 2, left 3), none for any other role
  /// or a missing tracker. Valid for this frame only. The touchpad readout reads it too.
  std::optional<engine::xr::FocusDevice> Controller() const;
  bool isControllerConnected() const { return controllerConnected; }

  /// Base creation step (which registers the back end on the Focus rig), then controllerTransform.
  void OnCreate() override;
  /// Per-frame step: with a tracker and a device, buttons, swipe, touch and the pointer cast.
  void OnUpdate() override;

  // ---- Queries (Controls).
  SwipeState GetSwipe(Handedness hand) const override;
  bool IsTouching() const override;
  TouchState GetTouchState() const override;
  /// As on the Go: (0..1, 0..1) with y down while touching; the last such value otherwise.
  engine::Vector2 GetTouchPosition() override;
  engine::Quaternion GetControllerOrientation() const override;
  void SetPointerTransform(engine::Transform* pointerTransform) const override;
  engine::Transform* GetPointerCurrentObject() const override;
  float GetCurrentHeightOffset() const override;
  bool ShowControllerUI() const override;
  /// Back Pressed on the pad's edge, finger left of the middle.
  bool RotatedLeft() const override;
  /// Back Pressed on the pad's edge, finger right of the middle.
  bool RotatedRight() const override;
  /// Back Pressed in the middle of the pad.
  bool SpeedChanged() const override;
  /// The touchpad axis while connected and touched, else (0, 0).
  engine::Vector2 GetNativeTouchPosition() const;

 protected:
  bool controllerConnected = false;
  engine::Handle<PointerIOBJ> HitInteractableObject;
  engine::render::Ray pointerDirection;

 private:
  using Device = engine::xr::FocusDevice;
  /// The device presses are read from: the right controller's.
  std::optional<Device> PressDevice(const Device& fallback) const;
  void UpdateButtonStates(const Device& device);
  void SetButtonMaskButtons(const std::vector<ZelkButton>& buttonNames, int id, const Device& presses);
  void SetButtonMaskButtonsDpad(const Device& device, const Device& presses);
  void UpdateSwipe(const Device& device);
  void ProcessSwipe(const Device& device, float& startTime, engine::Vector2& startPos, SwipeState& swipe,
                    engine::Vector2& touch);
  void UpdateTouchState(const Device& device);
  void UpdatePointerRaycast();
  void ClearFrameState();

  engine::Vector2 swipeStart;
  SwipeState controllerSwipe = SwipeState::None;
  float startSwipeTimeLeft = 0.0f;
  engine::Vector2 curTouch;
  engine::Vector2 lastRightTouchPos{0, 0};
  bool wasTouching = false;
  TouchState curTouchState = TouchState::None;
  bool warnedNoReticle_ = false;
};

}  // namespace game
