#pragma once
// The build's headset family. Fixed when the program starts from the build
// setting (VR_PLATFORM); tests may set it for a world to cover every family.
#include "engine/core/Component.h"
#include "engine/core/Static.h"
#include "game/core/platform/Platform.h"

namespace game {

class PlatformManager : public engine::Component {
 public:
  /// The configured family (Oculus_Go in this build). Read at any time.
  static Platform VR_Platform();
  /// Test hook: overrides the family until the next world starts.
  static void SetPlatformForTests(Platform p);
  /// The family the build setting names.
  static Platform BuildPlatform();

 private:
  static engine::Static<int> override_;
};

}  // namespace game
