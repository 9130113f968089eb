#pragma once
// How loud a source is, and from where it is heard, relative to the listener.
// Computed by the engine rather than by the device so that tests and the null
// back end see the same numbers the speakers get.
#include "engine/core/EnumNames.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// How a positioned source fades with distance. There are no custom curves.
enum class AudioRolloffMode {
  /// minDistance / distance beyond minDistance, held at its value at maxDistance.
  Logarithmic = 0,
  /// From 1 at minDistance down to 0 at maxDistance.
  Linear = 1,
};
template <>
struct EnumNames<AudioRolloffMode> {
  static constexpr std::pair<const char*, AudioRolloffMode> kNames[] = {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                                                        {"Linear", AudioRolloffMode::Linear}};
};

/// Gain of distance alone (1 inside minDistance). Safe anywhere.
float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance);

/// What the device needs for one voice, from the listener's point of view.
struct SpatialMix {
  /// Volume after distance and spatial blend (not yet the source volume).
  float gain = 1.0f;
  /// Unit direction toward the source in the listener's frame (+X right,
  /// +Y up, +Z ahead), blended toward straight ahead as spatial blend falls;
  /// zero when the source sits on the listener.
  Vector3 direction{0, 0, 1};
};

struct SpatialParams {
  float spatialBlend = 0.0f;  // 0 flat (not positioned), 1 fully positioned
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  AudioRolloffMode rolloff = AudioRolloffMode::Logarithmic;
};

/// A source at sourcePos heard by a listener at listenerPos facing listenerRot.
SpatialMix Spatialize(const SpatialParams& p, Vector3 sourcePos, Vector3 listenerPos, Quaternion listenerRot);

}  // namespace engine
