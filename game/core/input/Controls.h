#pragma once
// Base of every headset family's input back end. The game never reads a
// controller directly: the live back end (Controls::Instance) turns its
// family's vendor input into the logical button table, touch and swipe states
// and the turning and speed queries, and ends its per-frame step with the
// pointer ray cast. The base is not abstract: every query has a neutral answer
// and a back end overrides only what its hardware offers.
//
// Runs at order::kInputBackEnd, so that every consumer at the default priority
// reads this frame's table.
#include <map>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/xr/FocusKit.h"
#include "game/core/input/InputEnums.h"

namespace game {

class Controls : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<Controls>& t);

  Controls();

  /// The live back end; none at start. Written by the player rig's back-end
  /// selection, and by the creation step for the Vive Focus rig. Read it at any
  /// time; a destroyed back end reads as none.
  static engine::Static<engine::Handle<Controls>> Instance;
  /// Instance as a pointer (null when none or destroyed).
  static Controls* Live() { return Instance.get().get(); }

  /// The object name of the Vive Focus rig, whose back end registers itself:
  /// the one name the Focus kit gives its rig object.
  static constexpr const char* kViveFocusRigName = engine::xr::kFocusRigObjectName;

  /// The tracked controller: the pointer's ray origin; the launcher reads it.
  engine::Handle<engine::Transform> controllerTransform;
  /// The hand model's animation state machine (scene data); the launcher sets
  /// its trigger "Fired". The back ends never touch it.
  engine::Handle<engine::anim::Animator> m_animRig;
  /// Written by the D-pad fills: true when the last reading acted on lay
  /// outside the centre dead zone.
  bool DPad_Not_MiddlePress = false;
  /// The picture of the controller's controls (scene data).
  std::shared_ptr<engine::render::Sprite> controlsImage;

  // ---- Lifecycle. Subclasses that extend these call the base first.
  /// Registers the Vive Focus rig's back end; a second live back end warns
  /// "Multiple Control instances active!" and removes itself. A subclass must
  /// stop its own creation step when removedAsDuplicate() is then true.
  void OnCreate() override;
  /// Builds a fresh table (InitializeButtons).
  void OnStart() override;

  // ---- Queries, in slot order. Safe at any time; they answer from the last fill.
  /// The table's entry, or None for a value without one (NumButtons and others).
  virtual ButtonState GetButtonState(ZelkButton button) const;
  virtual SwipeState GetSwipe(Handedness hand) const;
  virtual bool IsTouching() const;
  virtual TouchState GetTouchState() const;
  virtual engine::Vector2 GetTouchPosition();
  virtual engine::Quaternion GetControllerOrientation() const;
  virtual void SetHandedness(engine::Transform* handTransform);
  /// Copies the controller's pose into pointerTransform (the base does nothing).
  virtual void SetPointerTransform(engine::Transform* pointerTransform) const;
  /// The hovered pointer target's transform, or null.
  virtual engine::Transform* GetPointerCurrentObject() const;
  virtual float GetCurrentHeightOffset() const;
  virtual bool ShowControllerUI() const;
  /// True in the frame in which Escape went down.
  virtual bool PressedExitButton() const;
  // Turning and speed: asked by the player rig once per frame each.
  virtual bool RotatedLeft() const;
  virtual bool RotatedRight() const;
  virtual bool SpeedChanged() const;
  virtual bool SpeedIncreased() const;
  virtual bool SpeedDecreased() const;

  /// A new table with one None entry per logical button None..Menu.
  void InitializeButtons();
  std::shared_ptr<engine::render::Sprite> GetControllerImage() const { return controlsImage; }

  /// The creation step found another live back end and removed this one.
  bool removedAsDuplicate() const { return removedAsDuplicate_; }

 protected:
  /// Step 1 of every fill: all ten entries None (whether or not a controller is connected).
  void ResetButtonTable();
  /// Writes one entry (a later write wins).
  void SetButton(ZelkButton b, ButtonState s) { buttons[b] = s; }

  // The gesture rules every back end shares.
  /// The swipe of a gesture that moved by delta: the larger axis decides, and the
  /// move along it must pass length (None otherwise).
  static SwipeState SwipeFromDelta(engine::Vector2 delta, float length);
  /// This frame's touch state from whether the pad is touched now; updates wasTouching.
  static TouchState NextTouchState(bool touchingNow, bool& wasTouching);
  /// Writes s to the D-pad list that a click at p chooses (the larger axis decides)
  /// and ends the buttons of the other three lists (held or pressed become released).
  void WriteDpad(engine::Vector2 p, ButtonState s, const std::vector<ZelkButton>& left,
                 const std::vector<ZelkButton>& right, const std::vector<ZelkButton>& up,
                 const std::vector<ZelkButton>& down);
  /// The D-pad's end of a list that was not chosen: held or pressed become
  /// released, released becomes none. Only entries written earlier in the same
  /// fill can change, since every fill starts from an empty table.
  void ReleaseButtons(const std::vector<ZelkButton>& list);

  /// The button table. Exists from construction; rebuilt by every fill.
  std::map<ZelkButton, ButtonState> buttons;

 private:
  bool removedAsDuplicate_ = false;
};

}  // namespace game
