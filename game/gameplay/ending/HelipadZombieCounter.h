#pragma once
// The helipad's sign: how many more zombies must go down before the helipad
// point wins the level ("{0}" with 80 minus those down, never below 0).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class DataStorage;

class HelipadZombieCounter : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<HelipadZombieCounter>& t);

  /// The text written each frame; authored.
  engine::Handle<engine::ui::Text> Counter_ZombiesToGo;
  /// The game state, taken the first frame it exists.
  engine::Handle<DataStorage> m_storage;

  /// The zombies still needed for n down: 80 - n, clamped to 0..80.
  static int ZombiesToGo(int down);

 public:
  /// Writes the count; does nothing while there is no game state.
  void OnUpdate() override;
};

}  // namespace game
