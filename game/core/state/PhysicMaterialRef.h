#pragma once
// The game state's physic materials: shared physics assets, so an edit (the
// tuning menu's) reaches every collider that uses them at once.
#include <memory>

#include "engine/physics/PhysicMaterial.h"

namespace game {
using PhysicMaterialRef = std::shared_ptr<engine::PhysicMaterial>;
}
