/*
 * Registers the boot folder's component types under the names given here.
 */
#include "engine/core/TypeRegistry.h"
#include "game/ExecutionOrder.h"
#include "game/core/CoreTypes.h"
#include "game/core/boot/ApplicationManager.h"
#include "game/core/boot/FakeSplash.h"
#include "game/core/boot/ImageSlowScale.h"
#include "game/core/boot/InitalSceneSwitch.h"

namespace game {

void RegisterBootTypes() {
  engine::TypeList list;
  // All four share one priority, so their creation order, not this list, settles ties.
  list.Add<InitalSceneSwitch>("InitalSceneSwitch", order::kDefault);
  list.Add<FakeSplash>("FakeSplash", order::kDefault);
  list.Add<ImageSlowScale>("ImageSlowScale", order::kDefault);
  list.Add<ApplicationManager>("ApplicationManager", order::kDefault);
}

}  // namespace game
