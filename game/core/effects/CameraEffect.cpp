#include "game/core/effects/CameraEffect.h"

namespace game {

void CameraEffect::Initialize(ActiveCamera*) { initialized = true; }

void CameraEffect::PlayEffect() {
  // Resuming is only right while the paused routine still runs: a pause
  // requested after the routine had ended would otherwise leave the effect
  // "Start" with nothing to ever finish it (a black fade stuck "running"
  // would block firing and turning for good).
  if (currentStatus_ == EffectStatus::Pause && routine_.IsRunning()) {
    currentStatus_ = EffectStatus::Start;
    return;
  }
  StopEffectRoutine();
  currentStatus_ = EffectStatus::Start;
  routine_ = StartRoutine(CameraEffect_Handler());
}

void CameraEffect::ChangeEffectStatus(EffectStatus status) {
  currentStatus_ = status;
  if (status == EffectStatus::StopImmediate) StopEffectRoutine();
}

void CameraEffect::StopEffectRoutine() {
  if (routine_.IsRunning()) StopRoutine(routine_);
  routine_ = engine::RoutineHandle();
}

}  // namespace game
