#pragma once
// The input back end of the Vive on its PC runtime: six boolean actions asked
// for the right hand (trigger, menu, turn left and right, ball speed up and
// down), and the controller's connection pushed by the runtime's pose
// component (VivePoseTracker::onConnectedChanged, bound in the scene to
// OnConnectedChanged). No touchpad, swipe or touch state. Its per-frame step
// runs at order::kInputBackEnd and casts the pointer in every frame.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Ray.h"
#include "engine/xr/ViveKit.h"
#include "engine/xr/VivePoseTracker.h"
#include "game/core/input/ControllerPointer.h"
#include "game/core/input/Controls.h"
#include "game/core/input/PointerIOBJ.h"

namespace game {

class PlayerController;

class ViveControls : public Controls {
 public:
  /// The name of the rig's controller object (the hand object the level
  /// endings show and hide while this back end is live).
  static constexpr const char* kHandObjectName = "ViveControllerMain";

  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<ViveControls>& t);

  /// The headset's transform (scene data); GetCurrentHeightOffset reads its local y.
  engine::Handle<engine::Transform> hmd;
  /// The reticle.
  engine::Handle<ControllerPointer> controllerPointer;
  /// Written only by OnConnectedChanged; false until the runtime reports the controller.
  bool controllerConnected = false;

  // The runtime's boolean actions (scene data: "trigger", "touchpad/left", ...).
  engine::xr::ViveBooleanAction triggerButton;
  engine::xr::ViveBooleanAction menuButton;
  engine::xr::ViveBooleanAction rotateLeftButton;
  engine::xr::ViveBooleanAction rotateRightButton;
  engine::xr::ViveBooleanAction ballSpeedIncreasedButton;
  engine::xr::ViveBooleanAction ballSpeedDecreasedButton;

  // Logical buttons fed by the table actions (scene data).
  std::vector<ZelkButton> triggerButtons;
  std::vector<ZelkButton> DpadRightButtons;
  std::vector<ZelkButton> DpadLeftButtons;
  std::vector<ZelkButton> menuButtons;
  /// Fed by the two speed actions: the D-pad's up and down must be reachable
  /// on every headset (the tuning menu steps with them). The speed queries
  /// still ask the actions directly, so the speed steps once either way.
  std::vector<ZelkButton> DpadUpButtons;
  std::vector<ZelkButton> DpadDownButtons;

  /// Base creation step, then the player rig above this object.
  void OnCreate() override;
  /// Per-frame step, with no test for a controller: buttons, then the pointer cast.
  void OnUpdate() override;

  /// The pose component's connected-changed handler (bound in the scene). Any time.
  void OnConnectedChanged(engine::xr::VivePoseTracker* tracker, engine::xr::ViveInputSource source, bool connected);

  // ---- Queries (Controls).
  SwipeState GetSwipe(Handedness hand) const override;
  bool IsTouching() const override;
  TouchState GetTouchState() const override;
  /// Always (0, 0): the Vive back end has no touch position.
  engine::Vector2 GetTouchPosition() override;
  /// The player rig's world rotation while connected, else identity.
  engine::Quaternion GetControllerOrientation() const override;
  /// Copies the player rig's world pose while connected.
  void SetPointerTransform(engine::Transform* pointerTransform) const override;
  engine::Transform* GetPointerCurrentObject() const override;
  float GetCurrentHeightOffset() const override;
  bool ShowControllerUI() const override;
  bool RotatedLeft() const override;
  bool RotatedRight() const override;
  /// ballSpeedIncreasedButton went down this frame (right hand), connected or not.
  bool SpeedIncreased() const override;
  /// ballSpeedDecreasedButton went down this frame (right hand), connected or not.
  bool SpeedDecreased() const override;
  /// Always (0, 0).
  engine::Vector2 GetNativeTouchPosition() const { return {0, 0}; }

 protected:
  engine::Handle<PointerIOBJ> HitInteractableObject;
  engine::render::Ray pointerDirection;

 private:
  void UpdateButtonStates();
  void SetButtonMaskButtons(const std::vector<ZelkButton>& buttonNames, const engine::xr::ViveBooleanAction& button);
  void UpdatePointerRaycast();
  engine::Transform* PlayerRig() const;

  engine::Handle<PlayerController> m_playerController;
  SwipeState controllerSwipe = SwipeState::None;
  TouchState curTouchState = TouchState::None;
  engine::Vector2 lastRightTouchPos{0, 0};
  bool warnedNoReticle_ = false;
};

}  // namespace game
