#pragma once
// A curve of keyframes evaluated by code: cubic Hermite between keys, with
// each key's in and out tangents (slopes, value per second). A tangent that
// is infinite holds the key's value until the next key (a step).
//
// Scene and clip files write a curve as a list of keys, or as
// {"keys": [...], "preWrapMode": "Clamp", "postWrapMode": "Loop"}. A key is
// [time, value], [time, value, inTangent, outTangent] or
// {"time": t, "value": v, "inTangent": a, "outTangent": b}; a tangent may be
// "step". Keys written without tangents get the slopes to their neighbours
// (in: from the previous key, out: to the next), so such a curve is
// piecewise linear; the first and last keys take their one neighbour's slope.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine::anim {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  Keyframe() = default;
  Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
};

/// What a curve does outside its keys: hold the end value, repeat, or go back and forth.
enum class CurveWrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// The value at time t. No keys: 0; one key: its value.
  float Evaluate(float t) const;
  /// The value of the last key at or before t (the first key's before it): for on/off values.
  float EvaluateHeld(float t) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  /// Adds a key in time order; returns its index.
  int AddKey(Keyframe k);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  void RemoveKey(int index);
  /// Time of the first and last key (0 when empty).
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  CurveWrapMode preWrapMode = CurveWrapMode::Clamp;
  CurveWrapMode postWrapMode = CurveWrapMode::Clamp;

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// An ease in and out from (t0, v0) to (t1, v1) (flat tangents).
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float v);

  /// Reads a curve (formats above); false with c.error saying where it is wrong.
  static bool FromJson(const Json& j, AnimationCurve& out, LoadContext& c);
  Json ToJson() const;

 private:
  float WrapTime(float t) const;
  std::vector<Keyframe> keys_;
};

}  // namespace engine::anim

namespace engine {
template <>
struct FieldCodec<anim::AnimationCurve> : PlainCopy<anim::AnimationCurve> {
  static bool Load(const Json& j, anim::AnimationCurve& v, LoadContext& c) {
    return anim::AnimationCurve::FromJson(j, v, c);
  }
  static void Save(const anim::AnimationCurve& v, Json& out);
};
}  // namespace engine
