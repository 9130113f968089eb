/*
 * One point, worldLocation, links the two halves: SetPointerPosition writes it and OnUpdate eases
 * the reticle toward it. The exact zero vector doubles as the idle marker, so no separate flag is
 * kept. Nothing moves until a centre-eye camera has been found and a controller resolves.
 */
#include "game/core/input/ControllerPointer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "game/core/platform/ActiveCamera.h"
#include "game/core/platform/CameraManager.h"

namespace game {

void ControllerPointer::OnCreate() {
  if (auto* r = GetComponent<engine::render::Renderer>()) material = r->material();
  if (!controller) controller = transform()->parent();
}

engine::Transform* ControllerPointer::Controller() {
  engine::Transform* c = controller.get();
  if (!c && !warnedNoController_) {
    warnedNoController_ = true;
    engine::Log::Warning("ControllerPointer on '" + gameObject()->name() +
                         "': no controller (set 'controller' or place the reticle under it); the reticle stays put");
  }
  return c;
}

engine::render::Camera* ControllerPointer::LookUpCenterEye() const {
  CameraManager* cm = camManager.get();
  if (!cm) return nullptr;
  ActiveCamera* ac = cm->activeCamera.get();
  return ac ? ac->CenterEye() : nullptr;
}

void ControllerPointer::OnUpdate() {
  // The lookup is retried each frame until it succeeds. The frame that finds the camera returns
  // too, so movement starts one update later.
  if (!centerEye) {
    centerEye = LookUpCenterEye();
    return;
  }
  engine::Transform* c = Controller();
  if (!c) return;
  engine::Transform* t = transform();
  engine::Vector3 own = t->position();
  engine::Vector3 eye = centerEye->transform()->position();
  // The look target mirrors the eye through the reticle: at z = 2 with the eye at 0 it is z = 4,
  // so the reticle's forward points away from the eye.
  t->LookAt(own + (own - eye));

  float dt = engine::Time::DeltaTime();
  bool idle = worldLocation == engine::Vector3::zero();
  engine::Vector3 goal = idle ? c->position() + c->forward() * kIdleDistance : worldLocation;
  // The cap of 1 stops a long frame from overshooting the goal. A frame of 0.02 s covers 0.2 of
  // the way when idle and all of it with a target.
  float factor = std::min(1.0f, dt * (idle ? kIdleEasing : kTargetEasing));
  t->SetPosition(engine::Vector3::Lerp(t->position(), goal, factor));
}

void ControllerPointer::SetPointerPosition(engine::Vector3 pos) {
  if (pos == engine::Vector3::zero()) {
    worldLocation = engine::Vector3::zero();
    return;
  }
  engine::Transform* c = Controller();
  if (!c) return;
  float d = engine::Vector3::Distance(c->position(), pos);
  // Only the distance of pos counts, not its direction: a point 5 units away puts the target 4.99
  // along the forward line.
  worldLocation = c->position() + c->forward() * (d - kPullBack);
}

void ControllerPointer::SetPointerColor(engine::Color color) {
  if (!material) return;
  material->SetColor("_Color", color);
  material->SetColor("_EmissionColor", color);
}

void ControllerPointer::Reflect(engine::TypeBuilder<ControllerPointer>& t) {
  t.Field("controller", &ControllerPointer::controller).Field("camManager", &ControllerPointer::camManager);
}

}  // namespace game
