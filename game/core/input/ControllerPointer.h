#pragma once
// The laser pointer's reticle: faces the player's eye and eases toward the
// target point the back end's pointer cast gives it, on the controller's own
// forward line. Runs each frame at order::kReticle, right after the live back
// end's cast, so it follows this frame's target.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace game {

class CameraManager;

class ControllerPointer : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<ControllerPointer>& t);

  static constexpr float kIdleDistance = 25.0f;
  static constexpr float kIdleEasing = 10.0f;    ///< per second of frame time
  static constexpr float kTargetEasing = 50.0f;  ///< per second of frame time
  static constexpr float kPullBack = 0.01f;

  /// The controller the reticle is placed from; the reticle's parent when left empty.
  engine::Handle<engine::Transform> controller;
  /// Where the centre-eye camera is found.
  engine::Handle<CameraManager> camManager;

  /// Takes the renderer's own material and, if needed, the parent as controller.
  void OnCreate() override;
  void OnUpdate() override;

  /// The cast's target: exactly (0, 0, 0) is the idle target. Called by the
  /// back end's cast only.
  void SetPointerPosition(engine::Vector3 pos);
  /// Tints the main and emission colours (nothing without a material).
  void SetPointerColor(engine::Color color);

  /// The current target, for inspection: zero while idle.
  engine::Vector3 worldLocationForTest() const { return worldLocation; }
  engine::render::Material* materialForTest() const { return material.get(); }

 private:
  /// The controller, or null with one warning for the life of the reticle.
  engine::Transform* Controller();
  engine::render::Camera* LookUpCenterEye() const;

  std::shared_ptr<engine::render::Material> material;
  engine::Handle<engine::render::Camera> centerEye;
  engine::Vector3 worldLocation = engine::Vector3::zero();
  bool warnedNoController_ = false;
};

}  // namespace game
