#pragma once
// One operation for an interface control: quit the application.
#include "engine/core/Component.h"

namespace game {

class ApplicationManager : public engine::Component {
 public:
  /// Asks the application to quit (the runner and the window watch the flag).
  void Quit();
};

}  // namespace game
