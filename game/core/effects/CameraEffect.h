#pragma once
// Base of every full-screen effect: an image over the player's view whose
// alpha a routine animates. The manager (CameraEffects) plays them by index.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/effects/EffectStatus.h"

namespace game {

class ActiveCamera;

class CameraEffect : public engine::Component {
 public:
  using EffectStatus = game::EffectStatus;

  /// Starts the effect (or resumes it when paused with its routine still
  /// running). The routine's first pass runs inside this call.
  virtual void PlayEffect();
  /// Records the status; StopImmediate also stops the routine at once.
  virtual void ChangeEffectStatus(EffectStatus status);
  /// The effect's timed routine (one pass per frame).
  virtual engine::Routine CameraEffect_Handler() = 0;

  /// Called by the manager before the first play; sets initialized.
  void Initialize(ActiveCamera* cams);

  EffectStatus currentStatus() const { return currentStatus_; }
  /// The routine started by the last play is still running.
  bool routineRunning() const { return routine_.IsRunning(); }

  /// Set by Initialize.
  bool initialized = false;

 protected:
  void SetStatus(EffectStatus s) { currentStatus_ = s; }
  /// Stops the running routine, if any.
  void StopEffectRoutine();
  engine::RoutineHandle routine_;

 private:
  EffectStatus currentStatus_ = EffectStatus::StopImmediate;
};

}  // namespace game
