#pragma once
// Drives the splash animation and reports its end: finished is set once the
// current state of layer 0 has played to 98 %.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::anim {
class Animator;
}

namespace game {

class FakeSplash : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<FakeSplash>& t);

  /// Normalised time of layer 0 at which the splash counts as ended.
  static constexpr float kEndAt = 0.98f;

  /// The splash's animation state machine (scene data).
  engine::Handle<engine::anim::Animator> anim;
  /// The splash animation has ended.
  bool finished = false;

  /// Clears finished and starts the splash routine (the boot controller calls it).
  void StartSplash();

 private:
  engine::Routine Splash();
  float NormalizedTime() const;
  bool HasAnimator() const;
};

}  // namespace game
