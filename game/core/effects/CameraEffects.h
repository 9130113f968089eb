#pragma once
// The full-screen effect manager on the player rig (beside the CameraManager,
// which must be created first). Holds one effect per CamEffect index and is
// the global busy test: a black fade whose status is Start (and whose routine
// runs) stops firing and turning.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "game/core/effects/CamEffect.h"
#include "game/core/effects/CameraEffect.h"

namespace game {

class ActiveCamera;
class CamFX_BlackFade;

class CameraEffects : public engine::Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<CameraEffects>& t);

  /// The live manager; none until the boot scene's rig is created.
  static engine::Static<engine::Handle<CameraEffects>> Instance;

  /// The effects, indexed by CamEffect (scene data; slots may be empty).
  std::vector<engine::Handle<CameraEffect>> Effects;

  /// Initialises the effect on its first play, then plays it. A missing or
  /// wrong-typed slot logs an error and is skipped. Safe in any per-frame call.
  void PlayEffect(CamEffect effect);
  /// Passes status to an effect that has been played; otherwise warns and
  /// changes nothing. A missing or wrong-typed slot logs an error and is skipped.
  void ChangeEffectStatus(CamEffect effect, EffectStatus status);
  /// True only while the effect's status is Start and its routine runs.
  bool isPlaying(CamEffect effect) const;
  /// The effect in a slot, or null (missing, destroyed or out of range).
  CameraEffect* GetEffect(CamEffect effect) const;
  /// Slot 0 as the black fade the opening drives directly, or null.
  CamFX_BlackFade* BlackFade() const;

 public:
  /// Registers (a second manager logs an error and removes itself), takes the
  /// camera holder from the CameraManager on this object, checks the slots.
  void OnCreate() override;
  void OnDestroy() override;

 private:
  CameraEffect* SlotOrError(CamEffect effect) const;
  std::shared_ptr<ActiveCamera> m_ActiveCamera;
};

}  // namespace game
