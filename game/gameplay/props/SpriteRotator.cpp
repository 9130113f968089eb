/*
 * Turns the object about its own forward axis each frame: a rate of 90 gives 1.8 degrees in 0.02
 * s, and a negative rate reverses it.
 */
#include "game/gameplay/props/SpriteRotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void SpriteRotator::OnUpdate() {
  transform()->Rotate(engine::Vector3::forward(), _rotationSpeed * engine::Time::DeltaTime(), engine::Space::Self);
}

void SpriteRotator::Reflect(engine::TypeBuilder<SpriteRotator>& t) {
  t.Field("_rotationSpeed", &SpriteRotator::_rotationSpeed);
}

}  // namespace game
