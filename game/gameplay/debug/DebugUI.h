#pragma once
// A holder of two texts for touchpad readouts, registered as the static
// Instance before its first frame. Nothing in the game writes the texts.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/ui/Text.h"

namespace game {

class DebugUI : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<DebugUI>& t);

  /// The last DebugUI to reach its first frame.
  static engine::Static<engine::Handle<DebugUI>> Instance;
  /// Authored.
  engine::Handle<engine::ui::Text> PadX;
  engine::Handle<engine::ui::Text> PadY;

  /// Registers Instance.
  void OnStart() override;
};

}  // namespace game
