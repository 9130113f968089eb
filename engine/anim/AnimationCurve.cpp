/*
 * Keeps keyframes sorted by time and turns a time into a value, and converts curves from and to
 * JSON. Evaluate and EvaluateHeld first pass the time through WrapTime, then find the key pair
 * around it by binary search, so both depend on the order that the constructor, AddKey and
 * FromJson keep. An infinite tangent stands for a step throughout: it is the word "step" in JSON,
 * and Evaluate tests for it before doing cubic arithmetic. FromJson builds a separate curve and
 * hands it over at the end, so a failed load leaves the caller's curve as it was.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/math/Mathf.h"

namespace engine::anim {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // The stable sort keeps keys of equal time in the order given. Between the ends of the curve the
  // later of two such keys starts the next segment, so their order matters.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(Keyframe k) {
  // A new key goes after existing keys of the same time: adding time 1 to keys at 0, 1, 1, 2
  // returns index 3. Indices of later keys move up by one.
  auto it =
      std::upper_bound(keys_.begin(), keys_.end(), k.time, [](float t, const Keyframe& key) { return t < key.time; });
  auto pos = keys_.insert(it, k);  // may reallocate: take begin() after it
  return static_cast<int>(pos - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::WrapTime(float t) const {
  float start = startTime(), end = endTime(), len = end - start;
  // Covers an empty curve, a single key and keys that all share one time, so the wrapping below
  // does not work with a zero length.
  if (len <= 0.0f) return start;
  if (t < start) {
    // The offset from the first key is wrapped, not the time itself, so a curve need not start at
    // 0. With keys from 1 to 3, a looping time of 3.5 has offset 2.5, which wraps to 0.5 and gives
    // 1.5.
    if (preWrapMode == CurveWrapMode::Loop) return start + Mathf::Repeat(t - start, len);
    if (preWrapMode == CurveWrapMode::PingPong) return start + Mathf::PingPong(t - start, len);
    return start;
  }
  if (t > end) {
    if (postWrapMode == CurveWrapMode::Loop) return start + Mathf::Repeat(t - start, len);
    if (postWrapMode == CurveWrapMode::PingPong) return start + Mathf::PingPong(t - start, len);
    return end;
  }
  return t;
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_[0].value;
  t = WrapTime(t);
  // These two end tests also make the search below sound: past them, t lies strictly inside the
  // keys, so both hi and hi - 1 exist.
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  const Keyframe& k1 = *hi;
  const Keyframe& k0 = *(hi - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  // Either side of the segment can make it a step. This must come before the cubic, where an
  // infinite tangent times a zero weight would give NaN.
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per second while s runs from 0 to 1, hence the factor dt. From (0, 0) to
  // (2, 4) with both slopes 2, s = 0.5 gives 0 + 0.5 + 2 - 0.5 = 2, on the straight line.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float AnimationCurve::EvaluateHeld(float t) const {
  if (keys_.empty()) return 0.0f;
  t = WrapTime(t);
  // The search skips keys at exactly t, so a key's value applies from its own time on. With keys
  // at 0 and 1, time 0.99 still gives the first value.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  return hi == keys_.begin() ? keys_.front().value : (hi - 1)->value;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero, so the slope is then 0. The outer tangents can stay 0
  // because Evaluate does not read the first key's in tangent or the last key's out tangent.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
  return AnimationCurve({{t0, v, 0, 0}, {t1, v, 0, 0}});
}

namespace {

constexpr float kStep = std::numeric_limits<float>::infinity();

bool ReadWrap(const Json& j, CurveWrapMode& out, LoadContext& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s == "Clamp")
      out = CurveWrapMode::Clamp;
    else if (s == "Loop")
      out = CurveWrapMode::Loop;
    else if (s == "PingPong")
      out = CurveWrapMode::PingPong;
    else
      return c.Fail("unknown wrap mode \"" + s + "\" (expected \"Clamp\", \"Loop\" or \"PingPong\")");
    return true;
  }
  return c.Fail("expected \"Clamp\", \"Loop\" or \"PingPong\"");
}

bool ReadTangent(const Json& j, float& out, LoadContext& c) {
  if (j.is_string() && j.get<std::string>() == "step") {
    out = kStep;
    return true;
  }
  if (!j.is_number()) return c.Fail("a tangent must be a number or \"step\"");
  out = j.get<float>();
  return true;
}

// A key while loading. The flags stay true for each tangent the JSON leaves out, and FromJson
// fills those in once the keys are sorted.
struct ParsedKey {
  Keyframe k;
  bool autoIn = true, autoOut = true;
};

bool ReadKey(const Json& j, ParsedKey& p, LoadContext& c) {
  if (j.is_array()) {
    if (j.size() != 2 && j.size() != 4) return c.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
    if (!j[0].is_number() || !j[1].is_number()) return c.Fail("a key's time and value must be numbers");
    p.k.time = j[0].get<float>();
    p.k.value = j[1].get<float>();
    if (j.size() == 4) {
      if (!ReadTangent(j[2], p.k.inTangent, c) || !ReadTangent(j[3], p.k.outTangent, c)) return false;
      p.autoIn = p.autoOut = false;
    }
    return true;
  }
  if (!j.is_object()) return c.Fail("a key is a list or an object");
  // Checked before the loop so that the conversions there cannot meet a wrong type; contains must
  // come first because a const lookup needs an existing key.
  if (!j.contains("time") || !j.contains("value") || !j["time"].is_number() || !j["value"].is_number())
    return c.Fail("a key needs a numeric \"time\" and \"value\"");
  for (auto& [k, v] : j.items()) {
    if (k == "time")
      p.k.time = v.get<float>();
    else if (k == "value")
      p.k.value = v.get<float>();
    else if (k == "inTangent") {
      if (!ReadTangent(v, p.k.inTangent, c)) return false;
      p.autoIn = false;
    } else if (k == "outTangent") {
      if (!ReadTangent(v, p.k.outTangent, c)) return false;
      p.autoOut = false;
    } else {
      return c.Fail("unknown key \"" + k + "\" in a keyframe");
    }
  }
  return true;
}

}  // namespace

bool AnimationCurve::FromJson(const Json& j, AnimationCurve& out, LoadContext& c) {
  const Json* keys = &j;
  AnimationCurve curve;
  if (j.is_object()) {
    if (!j.contains("keys")) return c.Fail("a curve object needs \"keys\"");
    keys = &j["keys"];
    for (auto& [k, v] : j.items()) {
      if (k == "keys") continue;
      if (k == "preWrapMode") {
        if (!ReadWrap(v, curve.preWrapMode, c)) return c.Fail("preWrapMode: " + c.error);
      } else if (k == "postWrapMode") {
        if (!ReadWrap(v, curve.postWrapMode, c)) return c.Fail("postWrapMode: " + c.error);
      } else {
        return c.Fail("unknown key \"" + k + "\" in a curve");
      }
    }
  }
  if (!keys->is_array()) return c.Fail("expected a list of keys");
  std::vector<ParsedKey> parsed(keys->size());
  // The inner error text is read before Fail is called again, so messages nest, as in "key 2: a
  // key needs ...".
  for (size_t i = 0; i < keys->size(); ++i)
    if (!ReadKey((*keys)[i], parsed[i], c)) return c.Fail("key " + std::to_string(i) + ": " + c.error);
  // Sorting has to precede the slopes, which are taken between neighbours in time and not in file
  // order.
  std::stable_sort(parsed.begin(), parsed.end(),
                   [](const ParsedKey& a, const ParsedKey& b) { return a.k.time < b.k.time; });
  auto slope = [&](size_t a, size_t b) {
    float dt = parsed[b].k.time - parsed[a].k.time;
    return dt > 0 ? (parsed[b].k.value - parsed[a].k.value) / dt : 0.0f;
  };
  const size_t n = parsed.size();
  for (size_t i = 0; i < n; ++i) {
    if (n < 2) break;
    // For keys (0, 0), (1, 2), (3, 2) the middle key gets in slope 2 and out slope 0. A lone key
    // has no neighbour and keeps tangents of 0.
    float in = i > 0 ? slope(i - 1, i) : slope(0, 1);
    float outS = i + 1 < n ? slope(i, i + 1) : slope(n - 2, n - 1);
    if (parsed[i].autoIn) parsed[i].k.inTangent = in;
    if (parsed[i].autoOut) parsed[i].k.outTangent = outS;
  }
  for (auto& p : parsed) curve.keys_.push_back(p.k);
  out = std::move(curve);
  return true;
}

}  // namespace engine::anim

void engine::FieldCodec<engine::anim::AnimationCurve>::Save(const anim::AnimationCurve& v, Json& out) {
  out = v.ToJson();
}

namespace engine::anim {

Json AnimationCurve::ToJson() const {
  // JSON has no infinity, so infinite tangents of either sign become "step", which ReadTangent
  // turns back into positive infinity.
  auto tangent = [](float t) { return std::isinf(t) ? Json("step") : Json(t); };
  Json keys = Json::array();
  for (const Keyframe& k : keys_)
    keys.push_back(Json::array({k.time, k.value, tangent(k.inTangent), tangent(k.outTangent)}));
  // Both forms load again through FromJson. All four numbers of a key are written, so no slopes
  // are recomputed on loading.
  if (preWrapMode == CurveWrapMode::Clamp && postWrapMode == CurveWrapMode::Clamp) return keys;
  auto name = [](CurveWrapMode m) {
    return m == CurveWrapMode::Loop ? "Loop" : m == CurveWrapMode::PingPong ? "PingPong" : "Clamp";
  };
  return Json{{"keys", keys}, {"preWrapMode", name(preWrapMode)}, {"postWrapMode", name(postWrapMode)}};
}

}  // namespace engine::anim
