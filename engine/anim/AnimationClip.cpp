/*
 * Turns JSON clip descriptions into curves grouped by target, and reads the values of a group at a
 * given time. LoadAsset parses a file and passes it to FromJson, which hands each entry to
 * AddCurve; AddCurve has ParseAnimatedProperty split the property name, then files the curve under
 * the track with an equal key. Tracks refer to curves by index into one list, so that list's order
 * must not change once tracks point into it. Parsers return false with a message, and the callers
 * put the place in front of it.
 */
#include "engine/anim/AnimationClip.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/SceneBuild.h"

namespace engine::anim {

std::string TrackKey::Describe() const {
  // Indexed by the numeric value of TrackKind, so the order must match the enum.
  static const char* kNames[] = {"localPosition", "localEulerAngles", "localScale",    "active",
                                 "enabled",       "material colour",  "material float"};
  std::string where = path.empty() ? "(self)" : path;
  if (!component.empty()) where += " " + component;
  std::string what = kNames[static_cast<int>(kind)];
  if (!property.empty()) what += " " + property;
  return where + ": " + what;
}

namespace {

// The position in names is the channel, so "b" in "rgba" gives 2. Without a match, channel keeps
// its old value.
bool Channel(const std::string& suffix, const char* names, int& channel) {
  if (suffix.size() != 1) return false;
  for (int i = 0; names[i]; ++i)
    if (names[i] == suffix[0]) {
      channel = i;
      return true;
    }
  return false;
}

// For "material[1]._Glossiness", pos 8 is the bracket, the slot text is "1" and pos moves to 11,
// the dot; the rest has no channel suffix, so it is a float.
bool ParseMaterial(const std::string& p, TrackKind& kind, int& channel, int& index, std::string& name,
                   std::string& error) {
  // "material._Color.a", "material[1]._Glossiness"
  size_t pos = 8;  // after "material"
  index = 0;
  if (pos < p.size() && p[pos] == '[') {
    size_t close = p.find(']', pos);
    if (close == std::string::npos) return (error = "unclosed [ in \"" + p + "\"", false);
    std::string num = p.substr(pos + 1, close - pos - 1);
    // Letting only digits through rules out signs and blanks, which leaves overflow as the way the
    // conversion below can fail.
    if (num.empty() || num.find_first_not_of("0123456789") != std::string::npos)
      return (error = "material slot in \"" + p + "\" must be a whole number", false);
    auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), index);
    if (ec != std::errc() || end != num.data() + num.size())
      return (error = "material slot " + num + " in \"" + p + "\" is too large", false);
    pos = close + 1;
  }
  if (pos >= p.size() || p[pos] != '.') return (error = "expected material.<property> in \"" + p + "\"", false);
  std::string rest = p.substr(pos + 1);
  if (rest.empty()) return (error = "no material property named in \"" + p + "\"", false);
  size_t dot = rest.rfind('.');
  // "_Color.a" splits into "_Color" and channel 3. A last part that is not a single r, g, b or a
  // stays in the name, and the property counts as a float.
  if (dot != std::string::npos && Channel(rest.substr(dot + 1), "rgba", channel)) {
    kind = TrackKind::MaterialColor;
    name = rest.substr(0, dot);
  } else {
    kind = TrackKind::MaterialFloat;
    channel = 0;
    name = rest;
  }
  // Reached with an empty name by "material..a", where the channel suffix is all that follows the
  // first dot.
  if (name.empty()) return (error = "no material property named in \"" + p + "\"", false);
  return true;
}

}  // namespace

bool ParseAnimatedProperty(const std::string& p, TrackKind& kind, int& channel, int& materialIndex,
                           std::string& materialProperty, std::string& error) {
  // Reset first, because the kinds without a slot, name or channel return without setting them.
  materialIndex = 0;
  materialProperty.clear();
  channel = 0;
  if (p == "active") return (kind = TrackKind::Active, true);
  if (p == "enabled") return (kind = TrackKind::Enabled, true);
  if (p.rfind("material", 0) == 0) return ParseMaterial(p, kind, channel, materialIndex, materialProperty, error);
  static const std::pair<const char*, TrackKind> kTransform[] = {{"localPosition.", TrackKind::LocalPosition},
                                                                 {"localEulerAngles.", TrackKind::LocalEuler},
                                                                 {"localScale.", TrackKind::LocalScale}};
  for (auto& [prefix, k] : kTransform) {
    std::string pre = prefix;
    // "localScale.z" leaves "z", channel 2. A bad axis such as "localScale.w" matches nothing and
    // ends in the error below.
    if (p.rfind(pre, 0) == 0 && Channel(p.substr(pre.size()), "xyz", channel)) return (kind = k, true);
  }
  error = "cannot animate \"" + p +
          "\" (expected localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z, active, enabled, "
          "material._Name.r|g|b|a or material._Name)";
  return false;
}

// A channel without a curve reads 0, the same as a real 0, so the track's mask tells which values
// count. The track index is not checked.
Vector4 AnimationClip::Sample(size_t track, float t) const {
  const ClipTrack& tr = tracks_[track];
  float v[4] = {0, 0, 0, 0};
  bool held = tr.key.discrete();
  for (int c = 0; c < 4; ++c) {
    int i = tr.curve[static_cast<size_t>(c)];
    if (i >= 0)
      v[c] = held ? curves_[static_cast<size_t>(i)].EvaluateHeld(t) : curves_[static_cast<size_t>(i)].Evaluate(t);
  }
  return {v[0], v[1], v[2], v[3]};
}

bool AnimationClip::AddCurve(const std::string& path, const std::string& component, const std::string& property,
                             AnimationCurve curve, std::string& error) {
  TrackKey key;
  int channel = 0;
  key.path = path;
  if (!ParseAnimatedProperty(property, key.kind, channel, key.materialIndex, key.property, error)) return false;
  bool wantsComponent =
      key.kind == TrackKind::Enabled || key.kind == TrackKind::MaterialColor || key.kind == TrackKind::MaterialFloat;
  if (!wantsComponent && !component.empty())
    return (error = "\"" + property + "\" belongs to the object, so it takes no \"component\"", false);
  if (key.kind == TrackKind::Enabled && component.empty())
    return (error = "\"enabled\" needs the \"component\" whose flag it drives", false);
  // Filled in before the lookup, so an omitted component and an explicit "Renderer" share one
  // track and a clash between them is found.
  key.component = component.empty() && wantsComponent ? "Renderer" : component;
  ClipTrack* track = nullptr;
  for (auto& t : tracks_)
    if (t.key == key) track = &t;
  if (!track) {
    tracks_.push_back({key, {-1, -1, -1, -1}, 0});
    track = &tracks_.back();
  }
  // A track just added has mask 0 and cannot fail here, so a refused curve leaves the clip
  // unchanged. Curves for x, y and z of one target build up mask 7.
  if (track->mask & (1u << channel))
    return (error = "\"" + property + "\" of \"" + path + "\" is animated twice", false);
  // The size before the push below is the index the new curve will get.
  track->curve[static_cast<size_t>(channel)] = static_cast<int>(curves_.size());
  track->mask = static_cast<uint8_t>(track->mask | (1u << channel));
  // Must read the end time before the curve is moved away.
  if (curve.endTime() > length_) length_ = curve.endTime();
  curves_.push_back(std::move(curve));
  return true;
}

// Fills a local clip and moves it to out at the end, so out is untouched on failure.
bool AnimationClip::FromJson(const Json& j, AnimationClip& out, LoadContext& c) {
  if (!j.is_object()) return c.Fail("a clip must be an object with \"curves\"");
  AnimationClip clip;
  // Negative means no length was given; the check below keeps such a value from coming out of the
  // file.
  float length = -1;
  for (auto& [k, v] : j.items()) {
    if (k == "name") {
      if (!FieldCodec<std::string>::Load(v, clip.name, c)) return c.Fail("name: " + c.error);
    } else if (k == "length") {
      if (!FieldCodec<float>::Load(v, length, c) || length < 0) return c.Fail("length: expected seconds, at least 0");
    } else if (k != "curves") {
      return c.Fail("unknown key \"" + k + "\" in a clip");
    }
  }
  if (!j.contains("curves") || !j["curves"].is_array()) return c.Fail("a clip needs a \"curves\" list");
  const Json& curves = j["curves"];
  for (size_t i = 0; i < curves.size(); ++i) {
    const Json& cj = curves[i];
    std::string where = "curves[" + std::to_string(i) + "]: ";
    if (!cj.is_object()) return c.Fail(where + "expected an object");
    std::string path, component, property;
    AnimationCurve curve;
    for (auto& [k, v] : cj.items()) {
      bool ok = true;
      if (k == "path")
        ok = FieldCodec<std::string>::Load(v, path, c);
      else if (k == "component")
        ok = FieldCodec<std::string>::Load(v, component, c);
      else if (k == "property")
        ok = FieldCodec<std::string>::Load(v, property, c);
      else if (k == "keys")
        ok = AnimationCurve::FromJson(v, curve, c);
      else
        ok = c.Fail("unknown key \"" + k + "\"");
      if (!ok) return c.Fail(where + k + ": " + c.error);
    }
    if (property.empty()) return c.Fail(where + "needs a \"property\"");
    // Checked by presence, since a missing list would otherwise pass as a default curve.
    if (!cj.contains("keys")) return c.Fail(where + "needs \"keys\"");
    std::string err;
    if (!clip.AddCurve(path, component, property, std::move(curve), err)) return c.Fail(where + err);
  }
  // Applied after the curves, because AddCurve raises the length. Keys up to 2 s with "length": 1
  // give 1, and an explicit 0 also counts.
  if (length >= 0) clip.length_ = length;
  out = std::move(clip);
  return true;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const std::string& fullPath, std::string& error) {
  auto doc = SceneBuild::ReadJson(fullPath, error);
  if (!doc) return nullptr;
  auto clip = std::make_shared<AnimationClip>();
  LoadContext c{fullPath, 0, "", nullptr, ""};
  if (!AnimationClip::FromJson(*doc, *clip, c)) {
    error = fullPath + ": " + c.error;
    return nullptr;
  }
  // An unnamed clip takes its file's name without folder and last extension: "anim/clips/x.json"
  // becomes "x".
  if (clip->name.empty()) {
    size_t slash = fullPath.find_last_of('/');
    std::string base = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    clip->name = base.substr(0, base.find_last_of('.'));
  }
  return clip;
}

}  // namespace engine::anim
