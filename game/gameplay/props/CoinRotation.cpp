/*
 * Eases the object toward a small turn past its remembered rotation, then remembers the result for
 * the next frame.
 */
#include "game/gameplay/props/CoinRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace game {

void CoinRotation::OnUpdate() {
  engine::Transform* t = transform();
  if (!haveLast_) {
    last_ = t->rotation();
    haveLast_ = true;
  }
  // With multiplier 60 the step is about 31.4 degrees; a 0.02 s frame turns 2% of it, about 0.63
  // degrees.
  const engine::Quaternion step =
      engine::Quaternion::AngleAxis(multiplier * engine::Mathf::PI / 6.0f, engine::Vector3::up());
  const engine::Quaternion target = step * last_;
  last_ = engine::Quaternion::Slerp(t->rotation(), target, engine::Time::DeltaTime());
  t->SetRotation(last_);
}

void CoinRotation::Reflect(engine::TypeBuilder<CoinRotation>& t) { t.Field("multiplier", &CoinRotation::multiplier); }

}  // namespace game
