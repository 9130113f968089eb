#include "game/gameplay/pickups/Pickup.h"

#include "engine/core/TypeRegistry.h"

namespace game {

void Pickup::Reflect(engine::TypeBuilder<Pickup>& t) {
  t.Field("IsHeart", &Pickup::IsHeart)
        .Field("IsMapHeart", &Pickup::IsMapHeart)
        .Field("IsBullet", &Pickup::IsBullet)
        .Field("IsTutorial", &Pickup::IsTutorial);
}

}  // namespace game
