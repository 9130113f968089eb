#pragma once
// The input back end of the Oculus Go remote (and, with its own controls
// diagram, of Gear headsets): trigger, back button and a clickable touchpad
// whose edge clicks are the D-pad. Reads the Oculus-style kit, which is
// latched in BeginFrame; its per-frame step runs at order::kInputBackEnd and
// ends with the pointer cast.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Ray.h"
#include "engine/xr/OculusCameraRig.h"
#include "engine/xr/OculusKit.h"
#include "engine/xr/OculusTrackedRemote.h"
#include "game/core/input/ControllerPointer.h"
#include "game/core/input/Controls.h"
#include "game/core/input/PointerIOBJ.h"

namespace game {

class OculusControls : public Controls {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<OculusControls>& t);

  /// The remote model; handedness moves it between the hand anchors.
  engine::Handle<engine::xr::OculusTrackedRemote> trackedRemote;
  /// The controller object: its transform becomes controllerTransform. While it
  /// exists the per-frame step runs.
  engine::Handle<engine::GameObject> controller;
  engine::Handle<engine::GameObject> controllerLeft;
  engine::Handle<engine::GameObject> controllerRight;
  /// The Go camera rig; set by the player rig's back-end selection.
  engine::Handle<engine::xr::OculusCameraRig> hmd;
  /// The reticle.
  engine::Handle<ControllerPointer> controllerPointer;
  /// True while controller exists (not the remote's own connection).
  bool controllerConnected = false;

  // Logical buttons fed by each physical control (scene data).
  std::vector<ZelkButton> triggerButtons;
  std::vector<ZelkButton> bumperButtons;
  std::vector<ZelkButton> touchpadButtons;
  std::vector<ZelkButton> DpadUpButtons;
  std::vector<ZelkButton> DpadDownButtons;
  std::vector<ZelkButton> DpadRightButtons;
  std::vector<ZelkButton> DpadLeftButtons;
  std::vector<ZelkButton> menuButtons;
  /// Fed by a touchpad click inside the dead zone, which presses no direction:
  /// the remote has too few buttons to leave the middle of the pad unused.
  std::vector<ZelkButton> DpadMiddleButtons;

  /// A swipe must end less than this many unscaled seconds after its touch began.
  float swipeTime = 0.25f;
  /// A swipe must move more than this along its main axis (touchpad units).
  float swipeLength = 0.75f;
  /// Centre dead zone of the D-pad on both axes (touchpad units).
  float deadzone = 0.75f;
  /// The controls diagram shown on headsets other than the Go.
  std::shared_ptr<engine::render::Sprite> controlsImageGear;

  /// The product name the Go reports; any other is a Gear headset.
  static constexpr const char* kGoProductName = "Oculus Go";
  /// The hand object the orientation and pointer-transform queries read.
  static constexpr const char* kHandObjectName = "GoTrackedRemote";

  /// Base creation step, then controllerTransform, handedness and the diagram.
  void OnCreate() override;
  /// Per-frame step: handedness, buttons, swipe, touch, then the pointer cast.
  void OnUpdate() override;

  // ---- Queries (Controls).
  SwipeState GetSwipe(Handedness hand) const override;
  bool IsTouching() const override;
  TouchState GetTouchState() const override;
  /// (0..1, 0..1) with y down while touching; the last such value otherwise.
  engine::Vector2 GetTouchPosition() override;
  /// World rotation of "GoTrackedRemote"; identity when disconnected or missing.
  engine::Quaternion GetControllerOrientation() const override;
  /// Copies "GoTrackedRemote"'s world pose; nothing when disconnected or missing.
  void SetPointerTransform(engine::Transform* pointerTransform) const override;
  engine::Transform* GetPointerCurrentObject() const override;
  float GetCurrentHeightOffset() const override;
  bool ShowControllerUI() const override;
  bool RotatedLeft() const override;
  bool RotatedRight() const override;
  bool SpeedIncreased() const override;
  bool SpeedDecreased() const override;

  using Controls::SetHandedness;
  /// Moves the remote to the right or left hand anchor (mirroring the controller for the left).
  void SetHandedness(bool rightHanded);
  /// The raw primary touchpad axis while touching, else (0, 0). The launcher's touch gate reads it.
  engine::Vector2 GetNativeTouchPosition() const;

 private:
  engine::xr::OculusKit Kit() const { return engine::xr::OculusKit::Current(); }
  void ReportMissingReferences() const;
  void CheckHandedness();
  void UpdateButtonStates();
  void SetButtonMaskButtons(const std::vector<ZelkButton>& buttonNames, uint32_t id);
  void SetButtonMaskButtonsDpad(const std::vector<ZelkButton>& buttonUpNames,
                                const std::vector<ZelkButton>& buttonDownNames,
                                const std::vector<ZelkButton>& buttonLeftNames,
                                const std::vector<ZelkButton>& buttonRightNames);
  void UpdateSwipe();
  void ProcessSwipe(float& startTime, engine::Vector2& startPos, SwipeState& swipe, engine::Vector2& touch);
  void UpdateTouchState();
  void UpdatePointerRaycast();
  /// A frame without a controller: no state of an earlier frame may linger.
  void ClearFrameState();
  bool Touched() const;

 protected:
  engine::Handle<PointerIOBJ> HitInteractableObject;
  engine::render::Ray pointerDirection;

 private:
  engine::Vector2 swipeStart;
  SwipeState controllerSwipe = SwipeState::None;
  float startSwipeTimeLeft = 0.0f;
  engine::Vector2 curTouch;
  engine::Vector2 lastRightTouchPos{0, 0};
  bool wasTouching = false;
  TouchState curTouchState = TouchState::None;
  bool wasRightHanded = true;
  bool warnedNoReticle_ = false;
};

}  // namespace game
