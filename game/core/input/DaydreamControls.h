#pragma once
// The input back end of the Daydream controller (both Daydream platforms): the
// dominant-hand remote's app button and clickable touchpad, read through the
// Daydream kit. Edge touches and clicks are the D-pad; swipes turn the player
// (left, right) and step the ball speed (up, down). Escape quits. Its
// per-frame step runs at order::kInputBackEnd and ends with the pointer cast.
//
// Touch positions are the kit's centred ones (-1..1, +y up), as on the Go, so
// the dead zone is about the middle of the pad and all four edges are reachable.
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Ray.h"
#include "engine/xr/DaydreamHeadset.h"
#include "engine/xr/DaydreamKit.h"
#include "engine/xr/DaydreamTrackedController.h"
#include "game/core/input/ControllerPointer.h"
#include "game/core/input/Controls.h"
#include "game/core/input/PointerIOBJ.h"

namespace game {

class DaydreamControls : public Controls {
 public:
  /// The name of the rig's controller object (the hand object the level
  /// endings show and hide while this back end is live).
  static constexpr const char* kHandObjectName = "GvrControllerPointer";

  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<DaydreamControls>& t);

  /// The kit's tracked controller; while it exists the per-frame step runs.
  /// controllerTransform is authored separately (this back end never sets it).
  engine::Handle<engine::xr::DaydreamTrackedController> controller;
  /// The headset component on the rig's "head"; set by the player rig's back-end selection.
  engine::Handle<engine::xr::DaydreamHeadset> hmd;
  /// The reticle.
  engine::Handle<ControllerPointer> controllerPointer;

  // Logical buttons fed by each physical control (scene data).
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

  /// The dominant-hand device this frame, or none. Ask again each frame.
  std::optional<engine::xr::DaydreamDevice> Controller() const;
  /// True while the dominant controller reports Connected.
  bool isControllerConnected() const { return controllerConnected; }

  /// Base creation step, then handedness (nothing yet: not connected).
  void OnCreate() override;
  /// Per-frame step: Escape quits; then, with a controller and a device,
  /// handedness, buttons, swipe, touch and the pointer cast.
  void OnUpdate() override;

  // ---- Queries (Controls).
  SwipeState GetSwipe(Handedness hand) const override;
  bool IsTouching() const override;
  TouchState GetTouchState() const override;
  /// While touching: (x, 1 - y) of the position from the top left (0..1, +y up); else the last such value.
  engine::Vector2 GetTouchPosition() override;
  engine::Quaternion GetControllerOrientation() const override;
  void SetPointerTransform(engine::Transform* pointerTransform) const override;
  engine::Transform* GetPointerCurrentObject() const override;
  float GetCurrentHeightOffset() const override;
  bool ShowControllerUI() const override;
  /// A swipe to the left ended last frame.
  bool RotatedLeft() const override;
  bool RotatedRight() const override;
  /// A swipe up or down ended last frame.
  bool SpeedChanged() const override;
  /// The centred touch position while connected (no touch condition), else (0, 0).
  engine::Vector2 GetNativeTouchPosition() const;

 protected:
  bool controllerConnected = false;
  engine::Handle<PointerIOBJ> HitInteractableObject;
  engine::render::Ray pointerDirection;

 private:
  using Device = engine::xr::DaydreamDevice;
  void CheckHandedness(const Device* device);
  void UpdateButtonStates(const Device& device);
  void SetButtonMaskButtons(const std::vector<ZelkButton>& buttonNames, uint32_t id, const Device& device);
  void SetButtonMaskButtonsDpad(const Device& device);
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
  bool wasRightHanded = true;
  bool warnedNoReticle_ = false;
};

}  // namespace game
