#pragma once
// The reset confirmation: a floating canvas 4 m ahead of the followed
// transform (the player's head), facing the same way, with a confirm and a
// deny pointer button (ResetUI_ConfirmButton). Confirming starts the tower
// handler's full reset; either button removes the canvas. Nothing in the
// level shows it: the developer tools hand it the rig and the tower handler.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace game {

class NestedTowerHandler;

class ResetUI_Main : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<ResetUI_Main>& t);

  /// Metres ahead of the followed transform.
  static constexpr float kAhead = 4.0f;

  /// The tower handler whose full reset the canvas confirms.
  engine::Handle<NestedTowerHandler> TowerHandler;
  /// The transform the canvas floats in front of (the player's head).
  engine::Handle<engine::Transform> targetFollow;

  /// Sets both fields. Safe at any time.
  void Initialize(NestedTowerHandler* handler, engine::Transform* PlayerPosition);

  /// Floats ahead of targetFollow; without one, warns once and stays put.
  void OnUpdate() override;

 private:
  bool warned_ = false;
};

}  // namespace game
