/*
 * Lists the key, the lock and the spawner under their type names, all at the same default order,
 * so none is put before another.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/keys/Key.h"
#include "game/gameplay/keys/KeyUnlockShield.h"
#include "game/gameplay/keys/SpawnKeys.h"

namespace game {

void RegisterKeysTypes() {
  engine::TypeList list;
  list.Add<Key>("Key", order::kDefault);
  list.Add<KeyUnlockShield>("KeyUnlockShield", order::kDefault);
  list.Add<SpawnKeys>("SpawnKeys", order::kDefault);
}

}  // namespace game
