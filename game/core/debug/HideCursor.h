#pragma once
// A desktop aid: before its first frame it hides the mouse cursor and locks it
// to the window (the desktop window applies both; a headless run only keeps
// the state).
#include "engine/core/Component.h"

namespace game {

class HideCursor : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<HideCursor>& t);

  /// Hides and locks the cursor.
  void OnStart() override;
};

}  // namespace game
