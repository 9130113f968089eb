/*
 * Compares the object's rotation with the parent's plus the wanted yaw, and slerps toward it by a
 * factor that grows with the angle left.
 */
#include "game/gameplay/props/SetYRotationWithinRange.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace game {

void SetYRotationWithinRange::OnUpdate() {
  engine::Transform* t = transform();
  engine::Transform* parent = t->parent();
  if (!parent) return;
  const engine::Quaternion target = parent->rotation() * engine::Quaternion::Euler(0.0f, targetYRotation_, 0.0f);
  const float a = engine::Quaternion::Angle(t->rotation(), target);
  // The angle is never negative, so the factor climbs to the cap. From 0, with 10 degrees left and
  // a cap of 3, it becomes 3, and a 0.02 s frame covers 0.06 of the way.
  currentAngularSpeed_ = engine::Mathf::Clamp(currentAngularSpeed_ + a, -angularSpeed, angularSpeed);
  t->SetRotation(engine::Quaternion::Slerp(t->rotation(), target,
                                           engine::Mathf::Clamp01(currentAngularSpeed_ * engine::Time::DeltaTime())));
}

void SetYRotationWithinRange::Reflect(engine::TypeBuilder<SetYRotationWithinRange>& t) {
  t.Field("angularSpeed", &SetYRotationWithinRange::angularSpeed)
      .Method("setYTargetRotation", &SetYRotationWithinRange::setYTargetRotation);
}

}  // namespace game
