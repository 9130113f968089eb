#pragma once
// An animation clip: curves over time that drive properties of an object
// and its children. Each curve names the object by its path below the
// animator's object ("" for the object itself, "Card/Front" further down),
// optionally a component type, and a property:
//   localPosition.x|y|z, localEulerAngles.x|y|z, localScale.x|y|z   (the object's transform)
//   active                                      (the object's active flag)
//   enabled                                     (the named component's enable flag)
//   material._Name.r|g|b|a, material[i]._Name.r|g|b|a   (a renderer's material colour channel)
//   material._Name, material[i]._Name           (a renderer's material float)
// Material curves use the renderer's own material copy (see Renderer), so the
// shared material is untouched; their component defaults to any "Renderer".
// On/off properties (active, enabled) take the value of the last key at or
// before the time, on when it is 0.5 or more.
//
// Clip file (or an inline "clip" object in a controller):
//   {"length": 1.0, "curves": [{"path": "Child", "property": "active", "keys": [[0, 1]]},
//                              {"component": "MeshRenderer", "property": "material._Color.a",
//                               "keys": [[0, 0], [1, 1]]}]}
// "length" defaults to the last key's time. The curve keys are an AnimationCurve.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Assets.h"
#include "engine/math/Vector4.h"

namespace engine::anim {

enum class TrackKind : uint8_t { LocalPosition, LocalEuler, LocalScale, Active, Enabled, MaterialColor, MaterialFloat };

/// What a group of curves drives: one property of one target.
struct TrackKey {
  std::string path;
  std::string component;
  TrackKind kind = TrackKind::LocalPosition;
  int materialIndex = 0;
  std::string property;  // material property name
  bool operator==(const TrackKey& o) const {
    return kind == o.kind && materialIndex == o.materialIndex && path == o.path && component == o.component &&
           property == o.property;
  }
  bool discrete() const { return kind == TrackKind::Active || kind == TrackKind::Enabled; }
  /// For messages: "Child: localPosition" and the like.
  std::string Describe() const;
};

/// Curves of one target property, by channel (x y z / r g b a; on-offs and floats use channel 0).
struct ClipTrack {
  TrackKey key;
  std::array<int, 4> curve{-1, -1, -1, -1};
  uint8_t mask = 0;
};

class AnimationClip {
 public:
  /// States name a clip file as "clip": "anim/clips/x.json".
  static constexpr const char* kAssetKind = "animationClip";

  std::string name;
  /// Seconds; a looping state repeats after this.
  float length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds > 0 ? seconds : 0; }

  const std::vector<ClipTrack>& tracks() const { return tracks_; }
  const std::vector<AnimationCurve>& curves() const { return curves_; }
  /// Values of track i at clip time t (channels outside the track's mask are 0).
  Vector4 Sample(size_t track, float t) const;

  /// Adds a curve for a property (grammar above). False with error when the
  /// property is not one a clip can drive. The length grows to the curve's last key.
  bool AddCurve(const std::string& path, const std::string& component, const std::string& property,
                AnimationCurve curve, std::string& error);

  /// Reads a clip description; false with c.error saying which curve is wrong.
  static bool FromJson(const Json& j, AnimationClip& out, LoadContext& c);
  /// Called by the asset cache; null with an error naming the file.
  static std::shared_ptr<AnimationClip> LoadAsset(const std::string& fullPath, std::string& error);

 private:
  float length_ = 0;
  std::vector<AnimationCurve> curves_;
  std::vector<ClipTrack> tracks_;
};

/// Parses a property name into kind, channel, material slot and name; false
/// with error when it is not one a clip can drive.
bool ParseAnimatedProperty(const std::string& property, TrackKind& kind, int& channel, int& materialIndex,
                           std::string& materialProperty, std::string& error);

}  // namespace engine::anim
