/*
 * Turns the object around the origin by a frame-time share: speed 2 in a 0.02 s frame gives 0.2
 * degrees.
 */
#include "game/gameplay/props/RotateAround.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void RotateAround::OnUpdate() {
  transform()->RotateAround(engine::Vector3::zero(), engine::Vector3::up(), 5.0f * speed * engine::Time::DeltaTime());
}

void RotateAround::Reflect(engine::TypeBuilder<RotateAround>& t) { t.Field("speed", &RotateAround::speed); }

}  // namespace game
