#pragma once
// The black fade: the universal transition. Rises from 0.1 to full black,
// holds 0.25 s, falls and cuts off at 0.05; while stayFaded (a Pause) it
// holds full black in repeated 0.25 s waits until Start is requested.
#include "game/core/effects/CameraEffect.h"
#include "game/core/effects/FadeImage.h"

namespace game {

class CamFX_BlackFade : public CameraEffect {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<CamFX_BlackFade>& t);

  /// The full-screen image (scene data).
  FadeImageRef FadeImage;
  /// Current alpha; the opening writes it directly.
  float fadeAlpha = 0.0f;
  /// Alpha units per second; 0 or less is rejected when loaded (replaced by 1).
  float fadeSpeed = 1.0f;
  /// Hold at full black.
  bool stayFaded = false;

  /// Restarts from alpha 0 with the image on (resumes a paused fade, which then
  /// rises again and is no longer held). With no image: error line, not started.
  void PlayEffect() override;
  /// Pause holds at black, Start releases, StopImmediate stops the routine.
  void ChangeEffectStatus(EffectStatus status) override;
  engine::Routine CameraEffect_Handler() override;
  /// Clears the view at once; the routine ends at its next pass.
  void ForceQuit();

  float timeWait() const { return timeWait_; }
  bool playing() const { return playing_; }
  bool movingUp() const { return movingUp_; }
  /// How many plays have started or resumed the fade. Whoever played it can
  /// tell from this whether anyone has played it since: the opening clears
  /// only a fade that is still its own. Safe to read at any time.
  int plays() const { return plays_; }

 public:
  /// Rejects a fadeSpeed of 0 or less.
  void OnCreate() override;

 private:
  void FadeStep(float dt);
  void Finish();
  float timeWait_ = 0.0f;
  bool playing_ = false;
  bool movingUp_ = true;
  int plays_ = 0;
};

}  // namespace game
