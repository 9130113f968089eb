#pragma once
// What an animator reports about the state a layer is in (a value, safe to keep).
#include <string>

namespace engine::anim {

struct AnimatorStateInfo {
  /// The state's name ("" when the animator has no controller).
  std::string name;
  /// The layer's name, for full-path tests ("Base Layer.Idle").
  std::string layerName;
  std::string tag;
  /// Time in the state over the clip's length; keeps rising past 1 as a
  /// looping state repeats (2.25 is a quarter into the third pass) and as a
  /// finished one holds its last pose.
  float normalizedTime = 0;
  /// Seconds one pass takes: the clip's length over the state's speed
  /// (1 s for a state without a clip).
  float length = 0;
  float speed = 1;
  bool loop = false;

  /// True for the state's name or its full path "<layer>.<state>"; case-sensitive.
  bool IsName(const std::string& n) const {
    return n == name || (n.size() == layerName.size() + 1 + name.size() && n == layerName + "." + name);
  }
  bool IsTag(const std::string& t) const { return t == tag; }
};

}  // namespace engine::anim
