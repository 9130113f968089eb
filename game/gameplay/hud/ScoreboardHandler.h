#pragma once
// The score board: zombies down out of 97, balls left, lives out of 5.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class DataStorage;

class ScoreboardHandler : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<ScoreboardHandler>& t);

  /// The three texts; authored.
  engine::Handle<engine::ui::Text> Counter_BadGuy;
  engine::Handle<engine::ui::Text> Counter_Balls;
  engine::Handle<engine::ui::Text> Counter_Lives;
  /// The game state, cached once it exists.
  engine::Handle<DataStorage> m_storage;

  /// Each frame: writes the three texts from the game state (nothing until it exists).
  void OnUpdate() override;
};

}  // namespace game
