/*
 * Animates a full-screen image's alpha up to black and back in a per-frame routine. PlayEffect
 * resets the flags and hands over to the base class, which starts or resumes CameraEffect_Handler;
 * each pass runs FadeStep and then tests for the end. Pause and Start act on the routine through
 * stayFaded, while Finish and ForceQuit clear playing_, which makes the next pass return.
 */
#include "game/core/effects/CamFX_BlackFade.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RawImage.h"

namespace game {

namespace {
constexpr float kStartAlpha = 0.1f;
constexpr float kHoldSeconds = 0.25f;
constexpr float kCutOff = 0.05f;
}  // namespace

void CamFX_BlackFade::OnCreate() {
  // A fade that cannot move would hold the busy flag forever.
  if (fadeSpeed <= 0.0f) {
    engine::Log::Error("CamFX_BlackFade on \"" + gameObject()->name() + "\": fadeSpeed " + std::to_string(fadeSpeed) +
                       " must be above 0; using 1");
    fadeSpeed = 1.0f;
  }
}

void CamFX_BlackFade::PlayEffect() {
  if (!fade_image::Exists(FadeImage)) {
    engine::Log::Error("CamFX_BlackFade: Attempting to play effect with missing texture!");
    return;
  }
  ++plays_;
  stayFaded = false;
  playing_ = true;
  movingUp_ = true;
  fade_image::SetOn(FadeImage, true);
  fadeAlpha = 0.0f;
  fade_image::SetAlpha(FadeImage, 0.0f);
  // Must come after the flags are set: a fresh routine runs its first pass inside this call and
  // would return at once if playing_ were still false.
  CameraEffect::PlayEffect();
}

void CamFX_BlackFade::ChangeEffectStatus(EffectStatus status) {
  CameraEffect::ChangeEffectStatus(status);
  if (status == EffectStatus::Pause) stayFaded = true;
  if (status == EffectStatus::Start) stayFaded = false;
}

void CamFX_BlackFade::ForceQuit() {
  fadeAlpha = 0.0f;
  playing_ = false;
  movingUp_ = true;
  fade_image::SetOn(FadeImage, false);
  SetStatus(EffectStatus::StopGracefully);
}

// At fadeSpeed 1 a full run takes about 2.1 s: 0.9 s from 0.1 to 1, 0.25 s held, 0.95 s down to
// 0.05.
engine::Routine CamFX_BlackFade::CameraEffect_Handler() {
  fadeAlpha = kStartAlpha;
  for (;;) {
    if (!playing_) co_return;
    // Pause does not stop the step: stayFaded does the holding.
    if (currentStatus() != EffectStatus::StopImmediate) FadeStep(engine::Time::DeltaTime());
    if (!movingUp_ && fadeAlpha <= kCutOff) {
      Finish();
      stayFaded = false;
    }
    co_await engine::NextFrame();
  }
}

void CamFX_BlackFade::Finish() {
  playing_ = false;
  SetStatus(EffectStatus::StopGracefully);
  fadeAlpha = 0.0f;
  fade_image::SetOn(FadeImage, false);
  movingUp_ = true;
}

void CamFX_BlackFade::FadeStep(float dt) {
  if (timeWait_ > 0.0f) {
    timeWait_ = timeWait_ - dt < 0.0f ? 0.0f : timeWait_ - dt;
  } else if (movingUp_) {
    fadeAlpha += fadeSpeed * dt;
    if (fadeAlpha >= 1.0f) {
      fadeAlpha = 1.0f;
      timeWait_ = kHoldSeconds;
      // While held, movingUp_ stays true, so after each wait the next step passes 1, is clamped
      // and arms the wait again. A release takes effect at that step, followed by one more full
      // hold.
      if (!stayFaded) movingUp_ = false;
    }
  } else {
    fadeAlpha -= fadeSpeed * dt;
    if (fadeAlpha <= 0.0f) Finish();
  }
  fade_image::SetAlpha(FadeImage, fadeAlpha);
}

void CamFX_BlackFade::Reflect(engine::TypeBuilder<CamFX_BlackFade>& t) {
  t.Field("FadeImage", &CamFX_BlackFade::FadeImage).Field("fadeSpeed", &CamFX_BlackFade::fadeSpeed);
}

}  // namespace game
