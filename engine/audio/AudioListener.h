#pragma once
// The ears of the scene, usually on the head camera. Positioned sounds are
// heard from its transform; with no enabled listener nothing is heard (and
// playing state goes on all the same). Only the first enabled one hears.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
 public:
  /// Enabled and disabled tell the audio subsystem; the pose is read in the
  /// Render phase, after every per-frame move of the frame.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
