/*
 * Flashes a material on the object's renderer when the speed step in DataStorage changes. OnUpdate
 * notices the change, ChangeImage puts the step's material in place, and FadeRoutine drives its
 * colour from clear to white, holds it for fadeTime, and takes it back to clear. currentState
 * tells ChangeImage whether a flash is in its hold, and fadeCo tells OnUpdate whether one is
 * running.
 */
#include "game/gameplay/balls/VelocityParticle.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/balls/ApproximatelyEqual.h"

namespace game {

using engine::Color;

void VelocityParticle::Reflect(engine::TypeBuilder<VelocityParticle>& t) {
  t.Field("VelocityParticles", &VelocityParticle::VelocityParticles)
      .Field("currentState", &VelocityParticle::currentState)
      .Field("lastVelocityIter", &VelocityParticle::lastVelocityIter);
}

void VelocityParticle::OnCreate() {
  m_renderer = GetComponent<engine::render::Renderer>();
  if (!m_renderer)
    engine::Log::Warning("VelocityParticle on \"" + gameObject()->name() + "\": no renderer on its object; no flash");
  SetColor(Color::clear());
}

void VelocityParticle::OnEnable() {
  if (m_renderer) StartRoutine(ClearLater());
}

engine::Routine VelocityParticle::ClearLater() {
  co_await engine::WaitForSeconds(kEnableClearDelay);
  SetColor(Color::clear());
}

Color VelocityParticle::color() const {
  engine::render::Renderer* r = m_renderer.get();
  if (!r) return Color::clear();
  // The renderer's own copy once made (the shared slot holds it then).
  auto m = r->sharedMaterial();
  return m ? m->color() : Color::clear();
}

void VelocityParticle::SetColor(Color c) {
  if (engine::render::Renderer* r = m_renderer.get())
    if (auto m = r->material()) m->SetColor(c);
}

void VelocityParticle::OnUpdate() {
  DataStorage* ds = DataStorage::instance.get().get();
  if (!ds || !m_renderer) return;
  const int step = ds->currentSpeedIterator;
  if (lastVelocityIter != static_cast<float>(step)) {
    ChangeImage(step);
    // Stored even when ChangeImage found no material, so a bad step is tried once and not again in
    // every frame.
    lastVelocityIter = static_cast<float>(step);
  }
  // Comes after the step check, so a flash just started already counts as running and is not
  // wiped.
  if (!fadeCo.IsRunning() && color().a > 0.0f) SetColor(Color::clear());
}

void VelocityParticle::ChangeImage(int iter) {
  engine::render::Renderer* r = m_renderer.get();
  if (!r) return;
  if (iter < 0 || iter >= static_cast<int>(VelocityParticles.size()) || !VelocityParticles[iter]) {
    if (!warnedIndex_)
      engine::Log::Warning("VelocityParticle on \"" + gameObject()->name() + "\": no material for speed step " +
                           std::to_string(iter) + " (VelocityParticles has " +
                           std::to_string(VelocityParticles.size()) + ")");
    warnedIndex_ = true;
    return;
  }
  // The renderer's own copy of the step's material, so the fade never edits the shared one.
  r->SetSharedMaterial(VelocityParticles[iter]);
  // During the hold just the material is swapped; the running routine goes on and fades the new
  // one out.
  if (currentState == FadeState::Standing) return;
  // Ends a fade under way and also a pending ClearLater, which would otherwise blank the new flash
  // partway.
  StopAllRoutines();
  fadeCo = StartRoutine(FadeRoutine());
}

engine::Routine VelocityParticle::FadeRoutine() {
  currentState = FadeState::FadingIn;
  float speedUp = kSpeedUp;
  SetColor(Color::clear());
  while (true) {
    Color c = color();
    if (c == Color::white()) {
      SetColor(Color::white());
      currentState = FadeState::Standing;
      // A zero hold still goes on only in the next frame.
      if (fadeTime > 0.0f)
        co_await engine::WaitForSeconds(fadeTime);
      else
        co_await engine::NextFrame();
      break;
    }
    // Closes a share of the gap that is left: at a share of 0.25, alpha goes 0, 0.25, 0.4375. The
    // line below snaps a near-white colour to white, so that the exact comparison above can end
    // the loop.
    c = Color::Lerp(c, Color::white(), engine::Time::DeltaTime() * speedUp);
    SetColor(ApproximatelyEqual(c.a, 1.0f) ? Color::white() : c);
    co_await engine::NextFrame();
  }
  currentState = FadeState::FadingOut;
  while (true) {
    Color c = color();
    if (c == Color::clear()) {
      SetColor(Color::clear());
      fadeCo = {};
      co_return;
    }
    // Twice the share of the fade-in: 0.25 there is 0.5 here, so alpha goes 1, 0.5, 0.25.
    c = Color::Lerp(c, Color::clear(), engine::Time::DeltaTime() * speedUp * 2.0f);
    SetColor(ApproximatelyEqual(c.a, 0.0f) ? Color::clear() : c);
    co_await engine::NextFrame();
  }
}

}  // namespace game
