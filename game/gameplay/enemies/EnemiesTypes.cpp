/*
 * Registers the enemy components under the names given here, all with the default execution order,
 * and then the giant zombie's behaviour tree tasks.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/enemies/AmbushPixieAI.h"
#include "game/gameplay/enemies/AmbushZombie_AI.h"
#include "game/gameplay/enemies/FlyingPixie.h"
#include "game/gameplay/enemies/GiantZombieHitbox.h"
#include "game/gameplay/enemies/GiantZombieSpawner.h"
#include "game/gameplay/enemies/GiantZombieTasks.h"
#include "game/gameplay/enemies/GiantZombie_AI.h"
#include "game/gameplay/enemies/PlayerCollisionDamage.h"
#include "game/gameplay/enemies/TutorialPixie.h"
#include "game/gameplay/enemies/VulnerableSpot.h"
#include "game/gameplay/enemies/ZombieRandomMaterial.h"

namespace game {

// Each string pairs a name with its component class, so a new component needs its own Add here,
// and a changed string is a changed name for whatever looks the type up by it.
void RegisterEnemiesTypes() {
  engine::TypeList list;
  list.Add<AmbushZombie_AI>("AmbushZombie_AI", order::kDefault);
  list.Add<AmbushPixieAI>("AmbushPixieAI", order::kDefault);
  list.Add<VulnerableSpot>("VulnerableSpot", order::kDefault);
  list.Add<PlayerCollisionDamage>("PlayerCollisionDamage", order::kDefault);
  list.Add<TutorialPixie>("TutorialPixie", order::kDefault);
  list.Add<FlyingPixie>("FlyingPixie", order::kDefault);
  list.Add<ZombieRandomMaterial>("ZombieRandomMaterial", order::kDefault);
  list.Add<GiantZombie_AI>("GiantZombie_AI", order::kDefault);
  list.Add<GiantZombieSpawner>("GiantZombieSpawner", order::kDefault);
  list.Add<GiantZombieHitbox>("GiantZombieHitbox", order::kDefault);
  // The tasks belong to the tree runtime's registry and not to the type list, hence the separate
  // call.
  RegisterGiantZombieTasks();
}

}  // namespace game
