#pragma once
// The sound-effect service of the game scene: every effect is a one-shot
// object "AudioInstance" with its own source, placed at a world position,
// playing a random clip of its type's list, swept once it has finished.
// Until the game state exists (only the boot scene loaded) nothing plays.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/math/Vector3.h"
#include "game/core/audio/SFX_Type.h"
#include "game/core/state/DataStorage.h"

namespace engine {
class AudioSource;
}

namespace game {

class AudioManager : public engine::Component {
 public:
  /// The registered service; none until the game scene has loaded.
  static engine::Static<engine::Handle<AudioManager>> instance;

  /// How one sound type is placed in space.
  enum class Spatial { ThreeD, TwoD, SourceDefaults };
  struct TypeEntry {
    SFX_Type type;
    ClipList DataStorage::*clips;
    Spatial spatial;
  };
  /// The explicit type-to-clip-list table (one entry per type, any order).
  static const std::vector<TypeEntry>& TypeTable();

  /// Plays a random clip of type at position as a one-shot. Pitch is uniform in
  /// [1 + pitchStartingReduction, 1 + pitchStartingReduction + pitchShiftRange].
  /// Returns the new source, or null when nothing plays (no game state, no clip,
  /// unsupported type); no object is then left behind. Safe in any per-frame call.
  static engine::AudioSource* PlayAtPosition(SFX_Type type, engine::Vector3 position, float volume = 1.0f,
                                             float pitchShiftRange = 0.2f, float pitchStartingReduction = -0.5f);
  /// The same after waitTime seconds of game time, from a routine of the
  /// registered service (nothing happens without a service).
  static void PlayAtPosition(float waitTime, SFX_Type type, engine::Vector3 position, float volume = 1.0f,
                             float pitchShiftRange = 0.2f, float pitchStartingReduction = -0.5f);
  /// A random clip of the type's list, or null (no game state, empty list, bad type).
  static std::shared_ptr<engine::AudioClip> PickAndPlayByType(SFX_Type type);

  /// One-shots still tracked (playing, or finished and not yet swept).
  const std::vector<engine::Handle<engine::GameObject>>& audioInstances() const { return AudioInstances; }

 public:
  /// Registers the service; a second one destroys its own object.
  void OnCreate() override;
  /// Sweeps finished one-shots.
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine DelayedPlay(float waitTime, SFX_Type type, engine::Vector3 position, float volume,
                              float pitchShiftRange, float pitchStartingReduction);
  std::vector<engine::Handle<engine::GameObject>> AudioInstances;
};

}  // namespace game
