#include "engine/audio/Spatial.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

float DistanceGain(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
  float minD = std::max(minDistance, 0.0f);
  float maxD = std::max(maxDistance, minD);
  if (distance <= minD) return 1.0f;
  float d = std::min(distance, maxD);
  if (mode == AudioRolloffMode::Linear) {
    if (maxD <= minD) return 0.0f;
    return 1.0f - (d - minD) / (maxD - minD);
  }
  return minD / d;
}

SpatialMix Spatialize(const SpatialParams& p, Vector3 sourcePos, Vector3 listenerPos, Quaternion listenerRot) {
  float blend = Mathf::Clamp01(p.spatialBlend);
  SpatialMix m;
  if (blend <= 0.0f) return m;
  Vector3 rel = Quaternion::Inverse(listenerRot) * (sourcePos - listenerPos);
  float distance = rel.magnitude();
  m.gain = Mathf::Lerp(1.0f, DistanceGain(p.rolloff, distance, p.minDistance, p.maxDistance), blend);
  // A partly flat source is heard partly from straight ahead, the way a flat
  // (centred) mix and a positioned one would sound crossfaded.
  m.direction = Vector3::LerpUnclamped(Vector3::forward(), rel.normalized(), blend).normalized();
  return m;
}

}  // namespace engine
