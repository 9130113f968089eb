/*
 * Animates a logo with two independent parts: OnUpdate grows the scale each frame, while the Fade
 * routine, started by OnCreate, moves alpha_ and has WriteAlpha put it into the material. Growth
 * goes on after the fade ends.
 */
#include "game/core/boot/ImageSlowScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

void ImageSlowScale::OnCreate() {
  scale_ = transform()->localScale();
  alpha_ = 0.0f;
  m_renderer = GetComponent<engine::render::Renderer>();
  if (engine::render::Renderer* r = m_renderer.get())
    mat = r->material();
  else
    engine::Log::Error("ImageSlowScale on \"" + gameObject()->name() + "\": no renderer to fade");
  StartRoutine(Fade());
}

void ImageSlowScale::OnUpdate() {
  const float grow = engine::Time::DeltaTime() * kGrowthPerSecond;
  // Adds a fixed amount instead of multiplying: a scale of 1 is 1.06 after two seconds.
  scale_ = scale_ + engine::Vector3(grow, grow, grow);
  transform()->SetLocalScale(scale_);
}

void ImageSlowScale::WriteAlpha() {
  if (!mat) return;
  engine::Color c = mat->GetColor("_Color");
  c.a = alpha_;
  mat->SetColor("_Color", c);
}

engine::Routine ImageSlowScale::Fade() {
  // Each step writes the value before advancing it, so the colour lags the
  // value by one frame.
  while (alpha_ < 1.0f) {
    WriteAlpha();
    // The clamp ends the loop at exactly 1; at 60 frames per second a step is 0.0225, so this
    // takes 45 frames.
    alpha_ = std::min(1.0f, alpha_ + engine::Time::DeltaTime() * kFadePerSecond);
    co_await engine::NextFrame();
  }
  co_await engine::WaitForSeconds(kHoldSeconds);
  while (alpha_ > 0.0f) {
    WriteAlpha();
    alpha_ = std::max(0.0f, alpha_ - engine::Time::DeltaTime() * kFadePerSecond);
    co_await engine::NextFrame();
  }
}

}  // namespace game
