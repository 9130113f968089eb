#pragma once
// A flash over the view: rises at twice the speed from 0.1 to its peak, holds
// 0.2 s and falls at its own rate. The damage flash and the vignette differ
// only in peak and fall rate. The image stays on at alpha 0 when it ends.
#include "game/core/effects/CameraEffect.h"
#include "game/core/effects/FadeImage.h"

namespace game {

class CamFX_Flash : public CameraEffect {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<CamFX_Flash>& t);

  /// The full-screen image (scene data, authored on at alpha 0).
  FadeImageRef FadeImage;
  float fadeAlpha = 0.0f;
  /// Alpha units per second (scaled per effect); 0 or less is rejected when loaded.
  float fadeSpeed = 1.0f;
  /// Remaining hold time in seconds.
  float timeWait = 0.0f;

  /// Without an image: error line, not started. Otherwise restarts the routine
  /// from 0.1 (or resumes a paused one).
  void PlayEffect() override;
  engine::Routine CameraEffect_Handler() override;

  bool playing() const { return playing_; }
  bool movingUp() const { return movingUp_; }

 public:
  void OnCreate() override;

 protected:
  virtual float peak() const = 0;
  virtual float fallFactor() const = 0;
  /// The class name used in log lines.
  virtual const char* className() const = 0;

 private:
  void FadeStep(float dt);
  bool playing_ = false;
  bool movingUp_ = true;
};

}  // namespace game
