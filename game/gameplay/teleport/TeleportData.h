#pragma once
// A marker holding one position; it has no behaviour.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Vector3.h"

namespace game {

class TeleportData : public engine::Component {
 public:
  /// Authored.
  engine::Vector3 locationInSpace;

  static void Reflect(engine::TypeBuilder<TeleportData>& t) {
    t.Field("locationInSpace", &TeleportData::locationInSpace);
  }
};

}  // namespace game
