/*
 * Looks up the player's head each frame and turns the object toward it on the horizontal plane, on
 * top of a base rotation stored once at the start.
 */
#include "game/gameplay/props/BillboardFront.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/core/input/Controls.h"
#include "game/core/platform/ActiveCamera.h"
#include "game/core/platform/CameraManager.h"
#include "game/core/player/PlayerController.h"

namespace game {

namespace {

// Walks from the live controls to the centre eye on each call and keeps no pointer, so a change of
// camera is picked up; a missing link gives null.
engine::Transform* Head() {
  Controls* controls = Controls::Live();
  if (!controls) return nullptr;
  auto* pc = controls->GetComponentInParent<PlayerController>();
  if (!pc) return nullptr;
  CameraManager* cams = pc->m_CamManager.get();
  if (!cams || !cams->activeCamera) return nullptr;
  engine::render::Camera* eye = cams->activeCamera->CenterEye();
  return eye ? eye->transform() : nullptr;
}

}  // namespace

void BillboardFront::OnStart() {
  if (applyInitialRotation) transform()->SetRotation(engine::Quaternion::Euler(270.0f, 0.0f, 0.0f));
  // Read after the optional turn, so the base includes it. OnUpdate builds on this fixed value and
  // not on its own last result, which would pile up turns.
  initialTransform_ = transform()->rotation();
}

void BillboardFront::OnUpdate() {
  engine::Transform* head = Head();
  if (!head) return;
  const engine::Vector3 d = head->position() - transform()->position();
  const engine::Vector3 flat(d.x, 0.0f, d.z);
  // Straight above or below there is no direction to face; the look rotation
  // of a zero vector would snap the object back to its authored pose.
  if (flat.sqrMagnitude() < 1e-10f) return;
  // The base is on the right, so it applies first and the facing turn then acts on the result.
  transform()->SetRotation(engine::Quaternion::LookRotation(flat, engine::Vector3::up()) * initialTransform_);
}

void BillboardFront::Reflect(engine::TypeBuilder<BillboardFront>& t) {
  t.Field("applyInitialRotation", &BillboardFront::applyInitialRotation);
}

}  // namespace game
