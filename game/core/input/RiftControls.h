#pragma once
// The input back ends of the Oculus headsets with a pair of Touch controllers
// (Rift, and Quest in QuestControls.h). They read the Oculus-style kit, which
// is latched in BeginFrame; the per-frame step runs at order::kInputBackEnd and
// ends with the pointer cast.
//
// Both share OculusTouchControls: the table is filled row by row from the
// controller's buttons, the D-pad comes from deflecting the right thumbstick
// (no click needed), turning reads the right stick's raw x and the ball-speed
// step is the logical VelocityChange. The two differ only in how the buttons
// are read (raw masks on the Rift, virtual masks on the Quest) and in the name
// of the hand object. They are separate classes on purpose: code that asks
// which back end is live must never take a Quest for a Rift.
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

class OculusTouchControls : public Controls {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<OculusTouchControls>& t);

  /// The tracked controller: its transform becomes controllerTransform at
  /// creation. While it exists the per-frame step runs.
  engine::Handle<engine::xr::OculusTrackedRemote> controller;
  /// The camera rig; set by the player rig's back-end selection.
  engine::Handle<engine::xr::OculusCameraRig> hmd;
  /// The reticle.
  engine::Handle<ControllerPointer> controllerPointer;
  /// True while controller exists (not the controller's own connection).
  bool controllerConnected = false;

  // Logical buttons fed by each physical control (scene data).
  std::vector<ZelkButton> triggerButtons;
  std::vector<ZelkButton> bumperButtons;
  std::vector<ZelkButton> touchpadButtons;
  /// The ball-speed step: list VelocityChange here for SpeedChanged to work.
  std::vector<ZelkButton> velocityButtons;
  std::vector<ZelkButton> DpadUpButtons;
  std::vector<ZelkButton> DpadDownButtons;
  std::vector<ZelkButton> DpadRightButtons;
  std::vector<ZelkButton> DpadLeftButtons;
  std::vector<ZelkButton> menuButtons;

  /// A swipe must end less than this many unscaled seconds after it began.
  float swipeTime = 0.25f;
  /// A swipe must move more than this along its main axis (stick units).
  float swipeLength = 0.75f;
  /// Horizontal dead zone of the thumbstick D-pad; the vertical one is 0.2 wider.
  float deadzone = 0.75f;

  /// Right stick's raw x beyond this (either way) asks for a turn.
  static constexpr float kTurnThreshold = 0.4f;
  /// How much further the stick must go up or down than sideways to count.
  static constexpr float kVerticalExtra = 0.2f;

  /// Base creation step, then controllerTransform. A duplicate stops there.
  void OnCreate() override;
  /// Per-frame step: buttons, swipe, touch, then the pointer cast.
  void OnUpdate() override;

  // ---- Queries (Controls). Safe at any time; they answer from the last step
  // or, for the stick queries, from this frame's kit state.
  SwipeState GetSwipe(Handedness hand) const override;
  /// True while the right thumbstick is clicked (the back end's "touch").
  bool IsTouching() const override;
  TouchState GetTouchState() const override;
  /// The right stick as (0..1, 0..1) with y down while connected; the last such value otherwise.
  engine::Vector2 GetTouchPosition() override;
  /// World rotation of the hand object; identity when disconnected or missing.
  engine::Quaternion GetControllerOrientation() const override;
  /// Copies the hand object's world pose; nothing when disconnected or missing.
  void SetPointerTransform(engine::Transform* pointerTransform) const override;
  engine::Transform* GetPointerCurrentObject() const override;
  float GetCurrentHeightOffset() const override;
  bool ShowControllerUI() const override;
  /// True in every frame the right stick is pushed left beyond 0.4; the rig paces the turns.
  bool RotatedLeft() const override;
  bool RotatedRight() const override;
  /// VelocityChange Pressed in this frame's table.
  bool SpeedChanged() const override;

  /// The right stick's position while connected (touched or not), else (0, 0).
  engine::Vector2 GetNativeTouchPosition() const;

 protected:
  engine::xr::OculusKit Kit() const { return engine::xr::OculusKit::Current(); }
  /// Rows 1 to 5 of the fill, each from its own physical control.
  virtual void FillButtonRows() = 0;
  /// The scene object the orientation and pointer-transform queries read.
  virtual const char* HandObjectName() const = 0;
  /// The class name, for the log.
  virtual const char* BackEndName() const = 0;
  /// One row: Held if down, then Pressed if it went down, then Released if it went up.
  void WriteRow(const std::vector<ZelkButton>& buttonNames, bool held, bool down, bool up);

  engine::Handle<PointerIOBJ> HitInteractableObject;
  engine::render::Ray pointerDirection;

 private:
  void UpdateButtonStates();
  void SetButtonMaskButtonsDpad();
  void UpdateSwipe();
  void ProcessSwipe(float& startTime, engine::Vector2& startPos, SwipeState& swipe, engine::Vector2& touch);
  void UpdateTouchState();
  void UpdatePointerRaycast();
  /// A frame without a controller: no state of an earlier frame may linger.
  void ClearFrameState();
  bool StickClicked() const;
  engine::Vector2 Stick() const;

  engine::Vector2 swipeStart;
  SwipeState controllerSwipe = SwipeState::None;
  float startSwipeTimeLeft = 0.0f;
  engine::Vector2 curTouch;
  engine::Vector2 lastRightTouchPos{0, 0};
  bool wasTouching = false;
  TouchState curTouchState = TouchState::None;
  bool warnedNoReticle_ = false;
};

/// Oculus Rift with Touch controllers: buttons read by raw masks of the right controller.
class RiftControls : public OculusTouchControls {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<RiftControls>& t);

  /// The hand object of the Rift rig.
  static constexpr const char* kHandObjectName = "RiftTrackedRemote";

 protected:
  void FillButtonRows() override;
  const char* HandObjectName() const override { return kHandObjectName; }
  const char* BackEndName() const override { return "RiftControls"; }

 private:
  void SetRawButtonMaskButtons(const std::vector<ZelkButton>& buttonNames, uint32_t id);
};

}  // namespace game
