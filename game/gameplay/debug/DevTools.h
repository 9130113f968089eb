#pragma once
// The developer tools' switch, on an active object of the game scene. The
// tools stand under one inactive root ("DevTools") that the level as played
// never shows; a tester opens them from a timeline (`call` "DevTools.Open")
// or a scene binding. Opening hands the player rig to the tools that follow
// it, then switches the root on (its components are created then).
// OpenDpadMenu also adds the D-pad tuning menu, which is never part of the
// level as played: its left and right are the touchpad edges that also turn
// the player, so every turn would change a friction.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/TextMesh.h"

namespace game {

class ControllerPositionManualAdjustment;
class ResetUI_Main;
class ViewRotation;

class DevTools : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<DevTools>& t);

  /// Authored: the inactive root of the tools.
  engine::Handle<engine::GameObject> root;
  /// Authored: the D-pad menu's text meshes (under the root).
  engine::Handle<engine::render::TextMesh> menuTitle;
  engine::Handle<engine::render::TextMesh> menuFriction;
  engine::Handle<engine::render::TextMesh> menuBounciness;
  engine::Handle<engine::render::TextMesh> menuVelocity;
  /// Authored: the reset confirmation under the root; it gets the player's
  /// head to float ahead of and, unless authored, the level's tower handler.
  engine::Handle<ResetUI_Main> resetCanvas;
  /// Authored: the desktop tools under the root that follow a camera; each
  /// gets the player's head unless its own target is authored.
  engine::Handle<ViewRotation> viewRotation;
  engine::Handle<ControllerPositionManualAdjustment> positionAdjustment;

  /// Hands the rig to the tools and switches the root on. A second call
  /// changes nothing. Without a root: one error line.
  void Open();
  /// Open, then the D-pad tuning menu on the root (once).
  void OpenDpadMenu();

 private:
  void HandOverRig();
};

}  // namespace game
