#include "game/core/text/TextTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/input/ExecutionOrder.h"
#include "game/core/text/DataStrings.h"
#include "game/core/text/ExternalText.h"

namespace game {

void RegisterTextTypes() {
  // The table is created ahead of every text of the same scene load.
  engine::TypeRegistry::Register<DataStrings>("DataStrings").Priority(order::kDataStorage - 1);
  engine::TypeRegistry::Register<ExternalText>("ExternalText").Field("textObject", &ExternalText::textObject);
}

}  // namespace game
