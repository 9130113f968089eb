/*
 * Recomputes the object's world position from the camera on each late update.
 */
#include "game/core/debug/ControllerPositionManualAdjustment.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/debug/DebugToolWarning.h"

namespace game {

void ControllerPositionManualAdjustment::Reflect(engine::TypeBuilder<ControllerPositionManualAdjustment>& t) {
  t.Field("CurrentCamera", &ControllerPositionManualAdjustment::CurrentCamera);
}

void ControllerPositionManualAdjustment::OnLateUpdate() {
  engine::Transform* cam = CurrentCamera.get();
  if (!cam) return WarnOnceAndSkip(warned_, *this, "ControllerPositionManualAdjustment", "no CurrentCamera");
  engine::Transform* parent = cam->parent();
  // With the parent at (1, 0, 0) and the camera at local (0, 2, 0) the object lands at (6, 2, 0),
  // however the parent is turned.
  engine::Vector3 base = parent ? parent->position() : engine::Vector3{};
  transform()->SetPosition(base + cam->localPosition() + engine::Vector3::right() * kRightOffset);
}

}  // namespace game
