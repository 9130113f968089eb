/*
 * Copies one angle from another object's rotation and keeps this object's other two.
 */
#include "game/core/debug/ViewRotation.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/debug/DebugToolWarning.h"

namespace game {

void ViewRotation::Reflect(engine::TypeBuilder<ViewRotation>& t) { t.Field("targetCam", &ViewRotation::targetCam); }

void ViewRotation::OnUpdate() {
  engine::GameObject* target = targetCam.get();
  if (!target) return WarnOnceAndSkip(warned_, *this, "ViewRotation", "no targetCam");
  // Read back each frame, so pitch and roll set elsewhere on this object are carried over.
  engine::Vector3 own = transform()->eulerAngles();
  transform()->SetRotation(engine::Quaternion::Euler(own.x, target->transform()->eulerAngles().y, own.z));
}

}  // namespace game
