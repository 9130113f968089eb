/*
 * Runs a short flash of a full-screen image whose peak and fall rate come from the derived class.
 * PlayEffect sets the flags and hands over to the base class, which starts or resumes
 * CameraEffect_Handler; that routine advances FadeStep until playing_ is cleared. timeWait,
 * movingUp_ and fadeAlpha carry the progress from one frame to the next.
 */
#include "game/core/effects/CamFX_Flash.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RawImage.h"

namespace game {

namespace {
constexpr float kStartAlpha = 0.1f;
constexpr float kHoldSeconds = 0.2f;
}  // namespace

void CamFX_Flash::OnCreate() {
  if (fadeSpeed <= 0.0f) {
    engine::Log::Error(std::string(className()) + " on \"" + gameObject()->name() + "\": fadeSpeed " +
                       std::to_string(fadeSpeed) + " must be above 0; using 1");
    fadeSpeed = 1.0f;
  }
}

void CamFX_Flash::PlayEffect() {
  // A flash with no image would run its timing over nothing and tell the lose
  // sequence that it is showing; it is not started.
  if (!fade_image::Exists(FadeImage)) {
    engine::Log::Error(std::string(className()) + ": Attempting to play effect with missing texture!");
    return;
  }
  playing_ = true;
  movingUp_ = true;
  // A resumed flash keeps its held alpha but heads for the peak again, because movingUp_ was just
  // set.
  CameraEffect::PlayEffect();
}

engine::Routine CamFX_Flash::CameraEffect_Handler() {
  fadeAlpha = kStartAlpha;
  for (;;) {
    if (!playing_) co_return;
    if (currentStatus() == EffectStatus::StopImmediate) {
      playing_ = false;
      fadeAlpha = 0.0f;
      co_return;
    }
    if (currentStatus() == EffectStatus::Pause) {
      // A paused flash holds its alpha and looks at its status every other frame.
      co_await engine::NextFrame();
      co_await engine::NextFrame();
      continue;
    }
    FadeStep(engine::Time::DeltaTime());
    co_await engine::NextFrame();
  }
}

void CamFX_Flash::FadeStep(float dt) {
  // The wait is tested before the direction, so a timeWait above 0 from the scene data delays the
  // rise as well.
  if (timeWait > 0.0f) {
    timeWait = timeWait - dt < 0.0f ? 0.0f : timeWait - dt;
  } else if (movingUp_) {
    fadeAlpha += 2.0f * fadeSpeed * dt;
    if (fadeAlpha >= peak()) {
      fadeAlpha = peak();
      movingUp_ = false;
      timeWait = kHoldSeconds;
    }
  } else {
    // With fadeSpeed 1, a peak of 1 and a factor of 0.25, the rise from 0.1 takes 0.45 s and the
    // fall 4 s.
    fadeAlpha -= fallFactor() * fadeSpeed * dt;
    if (fadeAlpha <= 0.0f) {
      fadeAlpha = 0.0f;
      playing_ = false;
      movingUp_ = true;
      SetStatus(EffectStatus::StopGracefully);
    }
  }
  fade_image::SetAlpha(FadeImage, fadeAlpha);
}

void CamFX_Flash::Reflect(engine::TypeBuilder<CamFX_Flash>& t) {
  t.Field("FadeImage", &CamFX_Flash::FadeImage)
      .Field("fadeSpeed", &CamFX_Flash::fadeSpeed)
      .Field("timeWait", &CamFX_Flash::timeWait);
}

}  // namespace game
