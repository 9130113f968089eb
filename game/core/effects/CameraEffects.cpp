/*
 * Routes requests made by CamEffect index to the effect in that slot. Playing and status changes
 * go through SlotOrError, which logs an unusable slot, while isPlaying uses the silent lookups and
 * so can be polled each frame without log lines. An effect is initialized on its first play, and
 * status requests are refused until then. OnCreate claims Instance and OnDestroy gives it up.
 */
#include "game/core/effects/CameraEffects.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/effects/CamFX_BlackFade.h"
#include "game/core/platform/CameraManager.h"

namespace game {

engine::Static<engine::Handle<CameraEffects>> CameraEffects::Instance;

namespace {
const char* EffectName(CamEffect e) {
  switch (e) {
    case CamEffect::BlackFade:
      return "BlackFade";
    case CamEffect::WhiteFade:
      return "WhiteFade";
    case CamEffect::Damage:
      return "Damage";
    case CamEffect::BlackVignette:
      return "BlackVignette";
    case CamEffect::EndFade:
      return "EndFade";
  }
  return "?";
}
}  // namespace

void CameraEffects::OnCreate() {
  // The first manager keeps Instance; a duplicate leaves before taking the camera holder or
  // checking its slots.
  if (Instance.get()) {
    engine::Log::Error("Multiple instances of CameraEffects in scene!");
    engine::Destroy(this);
    return;
  }
  Instance = engine::Handle<CameraEffects>(this);
  if (auto* cm = GetComponent<CameraManager>()) m_ActiveCamera = cm->activeCamera;
  if (Effects.empty()) engine::Log::Warning("CameraEffects: No effects loaded!");
  // The opening drives slot 0 as a black fade; anything else there is a scene error.
  if (!Effects.empty() && Effects[0].get() && !dynamic_cast<CamFX_BlackFade*>(Effects[0].get()))
    engine::Log::Error("CameraEffects on \"" + gameObject()->name() +
                       "\": Effects[0] (BlackFade) is not a CamFX_BlackFade; it will not be played");
}

void CameraEffects::OnDestroy() {
  // A duplicate being destroyed must not unregister the live manager, so only the registered one
  // clears Instance.
  if (Instance.get().get() == this) Instance = engine::Handle<CameraEffects>();
}

CameraEffect* CameraEffects::GetEffect(CamEffect effect) const {
  const int i = static_cast<int>(effect);
  // The list may be shorter than the enum: with three effects, EndFade (4) gives null instead of
  // reading past the end.
  if (i < 0 || i >= static_cast<int>(Effects.size())) return nullptr;
  return Effects[static_cast<size_t>(i)].get();
}

CamFX_BlackFade* CameraEffects::BlackFade() const {
  return dynamic_cast<CamFX_BlackFade*>(GetEffect(CamEffect::BlackFade));
}

CameraEffect* CameraEffects::SlotOrError(CamEffect effect) const {
  CameraEffect* fx = GetEffect(effect);
  if (!fx) {
    engine::Log::Error(std::string("CameraEffects: no effect in slot ") + EffectName(effect) + " (" +
                       std::to_string(static_cast<int>(effect)) + "); skipped");
    return nullptr;
  }
  // Only slot 0 has its type checked; the other slots accept whichever CameraEffect the scene put
  // there.
  if (effect == CamEffect::BlackFade && !dynamic_cast<CamFX_BlackFade*>(fx)) {
    engine::Log::Error("CameraEffects: the BlackFade slot holds no CamFX_BlackFade; skipped");
    return nullptr;
  }
  return fx;
}

void CameraEffects::PlayEffect(CamEffect effect) {
  CameraEffect* fx = SlotOrError(effect);
  if (!fx) return;
  if (!fx->initialized) fx->Initialize(m_ActiveCamera.get());
  fx->PlayEffect();
}

void CameraEffects::ChangeEffectStatus(CamEffect effect, EffectStatus status) {
  // A slot that could never be played is a scene error, not a status request
  // that came too early.
  CameraEffect* fx = SlotOrError(effect);
  if (!fx) return;
  if (!fx->initialized) {
    engine::Log::Warning("CameraEffects: Atttempting to change status of effect not initialized!");
    return;
  }
  fx->ChangeEffectStatus(status);
}

bool CameraEffects::isPlaying(CamEffect effect) const {
  // A wrong-typed black-fade slot is never played, so it is never busy either.
  CameraEffect* fx = effect == CamEffect::BlackFade ? BlackFade() : GetEffect(effect);
  // Both tests are needed: a paused fade, even one holding full black, does not count as playing,
  // and neither does a Start status left without a running routine.
  return fx && fx->currentStatus() == EffectStatus::Start && fx->routineRunning();
}

void CameraEffects::Reflect(engine::TypeBuilder<CameraEffects>& t) { t.Field("Effects", &CameraEffects::Effects); }

}  // namespace game
