#pragma once
// Steps a texture's offset by a fixed amount every frameRate seconds (a
// flip-book or ticking scroll), starting 2 s after its first frame. The
// offset keeps counting while the renderer is off and is written only while
// it is on.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace game {

class AnimatedUVs : public engine::Component {
 public:
  /// The renderer's material slot whose texture moves; a missing slot moves nothing.
  int materialIndex = 0;
  /// Seconds per step.
  float frameRate = 0.5f;
  /// Offset added per step.
  engine::Vector2 uvAnimationRate{1.0f, 0.0f};
  /// The texture property that moves.
  std::string textureName = "_MainTex";

  /// Starts the stepping; scheduled by name 2 s after the first frame. A scene binding may call it sooner.
  void StartUpdate() { update_ = true; }
  /// Before the first frame: schedules StartUpdate 2 s later.
  void OnStart() override;
  /// Late in each frame once started: counts time, steps the offset, writes it to the material.
  void OnLateUpdate() override;

  engine::Vector2 uvOffset() const { return uvOffset_; }
  bool updating() const { return update_; }

  static void Reflect(engine::TypeBuilder<AnimatedUVs>& t);

 private:
  engine::Vector2 uvOffset_;
  float timer_ = 0.0f;
  bool update_ = false;
};

}  // namespace game
