#pragma once
// One operation for an interface control: quit the application.
#include "engine/core/Component.h"

namespace game {

class ApplicationManager : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<ApplicationManager>& t);

  /// Asks the application to quit (the runner and the window watch the flag).
  void Quit();
};

}  // namespace game
