#pragma once
// What a scene file may give a body or a collider. Bullet takes any float, but a
// negative mass sinks a body through the floor and a speed near float's limit
// freezes it in the air, both without a word: the loaders refuse such values with
// the file, the object and the field named (code may still set what it likes).
#include <cmath>

#include "engine/math/Vector3.h"

namespace engine::physics_limits {

/// Heaviest body a scene may author, in kg (0 is a static body, as always).
inline constexpr float kMaxMass = 1e6f;
/// Largest drag and angular drag a scene may author.
inline constexpr float kMaxDrag = 1e6f;
/// Fastest authored speed in m/s (or rad/s), per axis: far beyond any thrown or falling body.
inline constexpr float kMaxSpeed = 1e4f;
/// Largest collider extent in m: the level is some 120 m across.
inline constexpr float kMaxExtent = 1e5f;

inline bool InRange(float v, float hi) { return std::isfinite(v) && v >= 0.0f && v <= hi; }
inline bool Mass(const float& v) { return InRange(v, kMaxMass); }
inline bool Drag(const float& v) { return InRange(v, kMaxDrag); }
inline bool Spin(const float& v) { return InRange(v, kMaxSpeed); }
inline bool Extent(const float& v) { return InRange(v, kMaxExtent); }
inline bool Extents(const Vector3& v) { return Extent(v.x) && Extent(v.y) && Extent(v.z); }
inline bool Velocity(const Vector3& v) {
  return std::fabs(v.x) <= kMaxSpeed && std::fabs(v.y) <= kMaxSpeed && std::fabs(v.z) <= kMaxSpeed;
}

// The rules as the load errors word them ("must be ...").
inline constexpr const char* kMassRule = "from 0 (a static body) to 1000000 kg";
inline constexpr const char* kDragRule = "from 0 to 1000000";
inline constexpr const char* kSpinRule = "from 0 to 10000";
inline constexpr const char* kExtentRule = "from 0 to 100000 m";
inline constexpr const char* kExtentsRule = "from 0 to 100000 m on each axis";
inline constexpr const char* kVelocityRule = "at most 10000 on each axis";

}  // namespace engine::physics_limits
