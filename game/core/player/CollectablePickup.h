#pragma once
// A pickup's behaviour as the opening sees it: at the hand-over the gallery's
// pickups lose it and stay where they are. Declared in core so that the
// opening does not include the pickups, which stand above core; the pickups'
// Pickup is one.
#include "engine/core/Component.h"

namespace game {

class CollectablePickup : public engine::Component {};

}  // namespace game
