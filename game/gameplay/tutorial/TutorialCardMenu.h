#pragma once
// The help card: the controls diagram the player opens during play with Menu
// and closes with Action, Back or Menu. It stands in front of the view while
// open; its three statics are the gates the launcher, the player rig, the
// teleport points and the ambush countdown honour. Runs at
// order::kTutorialCardMenu (after the back end fills its button table, before
// the player rig), so that closedThisFrame is current when the rig decides
// whether to turn and when the launcher and the points read the same press.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/render/Renderer.h"
#include "game/core/input/InputEnums.h"
#include "game/core/state/LevelGates.h"

namespace game {

class Controls;
class PlayerController;

class TutorialCardMenu : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<TutorialCardMenu>& t);

  /// Distance of the card ahead of the rig, and to its left, in the view's yaw (m).
  static constexpr float kAhead = 2.5f;
  static constexpr float kLeft = 0.5f;

  /// Every renderer of the card's object and its children, taken when created.
  std::vector<engine::Handle<engine::render::Renderer>> m_renderers;
  /// The card's animator; its enable flag is the card's shown state as far as
  /// this code sees it (its animation shows the card).
  engine::Handle<engine::anim::Animator> m_animator;
  /// The player rig, found by type when created.
  engine::Handle<PlayerController> m_playerController;
  /// The live input back end, taken when created.
  engine::Handle<Controls> m_controls;
  /// The card is open.
  bool showing = false;

  /// The card is open; false at start.
  static inline engine::Static<bool>& ShowingTutorialCard =
      LevelGates::ShowingTutorialCard;  // declared in core (LevelGates.h)
  /// The card may be opened; true at start. The opening and the endings'
  /// end views clear it; an open card then closes itself in its next step.
  static inline engine::Static<bool>& CanShowTutorialCard =
      LevelGates::CanShowTutorialCard;  // declared in core (LevelGates.h)
  /// The card was closed in this frame, so the same press neither fires,
  /// turns nor selects. Cleared at the start of every step of the card.
  static inline engine::Static<bool>& closedThisFrame = LevelGates::closedThisFrame;  // declared in core (LevelGates.h)

  /// Switches every renderer in m_renderers on or off. Safe at any time.
  void EnableRenderers(bool status);
  /// Enables the animator (its animation shows the card).
  void EnableTutorialAnimated();
  /// Disables the animator and deactivates every direct child of the card.
  void DisableTutorialAnimated();
  /// Places the card 2.5 m ahead and 0.5 m left of the rig in the view's yaw,
  /// level and facing along it. Does nothing without a rig or its eye.
  void HandlePlacement();

  /// Takes the rig, animator, back end and renderers; the card starts hidden.
  void OnCreate() override;
  /// Closes the card when it may not be shown; otherwise opens or closes it on
  /// the frame's presses.
  void OnUpdate() override;

 private:
  void Open();
  void Close();
  bool AnimatorOn() const;
  bool Pressed(ZelkButton button) const;
};

}  // namespace game
