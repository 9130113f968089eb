#pragma once
// The gallery's heart counter: shows the hearts collected in the gallery as
// "n/3" (n clamped to 0..5), every frame while the gallery is shown.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace game {

class DataStorage;

class TutorialHealthCounter : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<TutorialHealthCounter>& t);

  /// The counter's text; authored.
  engine::Handle<engine::ui::Text> TutHealthCount_Text;
  /// The game state, taken the first frame one exists.
  engine::Handle<DataStorage> m_storage;

  /// Writes the count; does nothing while there is no game state.
  void OnUpdate() override;
};

}  // namespace game
