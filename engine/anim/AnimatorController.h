#pragma once
// An animator controller: parameters, layers of states with clips, and the
// transitions between them. A shared, read-only asset; each Animator keeps
// its own parameter values and current states.
//
// Controller file (assets/anim/*.json):
//   {"parameters": [{"name": "Start", "type": "trigger"},
//                   {"name": "Finished", "type": "bool", "default": false},
//                   {"name": "Speed", "type": "float", "default": 1}, {"name": "Count", "type": "int"}],
//    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "anim/clips/idle.json", "speed": 1, "loop": true,
//                            "tag": "", "behaviours": [...]},
//                           {"name": "FloatUp", "clip": {"curves": [...]}}],
//                "transitions": [{"from": "Idle", "to": "FloatUp",
//                                 "conditions": [{"parameter": "Start"}],
//                                 "exitTime": 0.9, "duration": 0.25, "offset": 0},
//                                {"from": "any", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less",
//                                "threshold": 0.1}]}]}]}
// A file with one layer may put "defaultState", "states" and "transitions" at
// the top instead of "layers". The default state is the first one unless named.
// Conditions: "if" (bool true or trigger set; the default for those kinds),
// "ifNot" (bool false), "greater" / "less" (float, int), "equals" / "notEqual" (int).
// A transition with "exitTime" waits until the state's normalised time reaches it
// (on a looping state with an exit time below 1: each pass, as it crosses that
// fraction); "duration" is a cross-fade in seconds; "offset" the normalised
// time the target starts at. A transition needs a condition or an exit time.
// Transitions from "any" are tested before the state's own, in file order;
// an any-state transition does not re-enter the state it leads to unless it
// sets "canTransitionToSelf": true.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Assets.h"

namespace engine::anim {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct TransitionCondition {
  int parameter = 0;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct StateTransition {
  int from = -1;  // state index, -1 for any state
  int to = 0;
  std::vector<TransitionCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  float duration = 0;
  float offset = 0;
  bool canTransitionToSelf = false;
};

/// A behaviour authored in a controller file: its type and field values.
struct AuthoredBehaviour {
  const StateBehaviourType* type = nullptr;
  std::shared_ptr<const StateBehaviour> prototype;
};

struct AnimatorState {
  std::string name;
  std::string tag;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;
  bool loop = false;
  /// Indices into the layer's transitions, in file order.
  std::vector<int> transitions;
  /// Authored behaviours; each animator clones them.
  std::vector<AuthoredBehaviour> behaviours;
  /// For clip track i, the controller-wide slot it drives.
  std::vector<int> trackSlots;
  /// Seconds of one pass: the clip's length; 1 s without a clip; a clip of
  /// length 0 (a still pose) counts as one frame of 1/60 s.
  float clipLength() const {
    if (!clip) return 1.0f;
    return clip->length() > 0 ? clip->length() : 1.0f / 60.0f;
  }
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<StateTransition> transitions;
  /// Indices into transitions of those from any state, in file order.
  std::vector<int> anyState;
};

class AnimatorController {
 public:
  /// Scene files name a controller as {"controller": "anim/splash.json"}.
  static constexpr const char* kAssetKind = "controller";

  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
  /// Every distinct property that some state animates (what an animator binds).
  std::vector<TrackKey> slots;

  /// Index of a parameter, or -1.
  int FindParameter(const std::string& name) const;
  /// Index of a state in a layer, or -1.
  int FindState(int layer, const std::string& name) const;
  int FindLayer(const std::string& name) const;
  /// States before layer l (flattened state numbering, for per-state tables).
  int StateBase(int layer) const { return stateBase_[static_cast<size_t>(layer)]; }
  int stateCount() const { return stateCount_; }

  /// Builds the lookup tables and track slots after the fields above are
  /// filled in code; LoadAsset does it itself.
  void Finish();

  /// Reads a controller description; false with c.error saying where it is wrong.
  static bool FromJson(const Json& j, AnimatorController& out, LoadContext& c);
  /// Called by the asset cache; null with an error naming the file and the place.
  static std::shared_ptr<AnimatorController> LoadAsset(const std::string& fullPath, std::string& error);

 private:
  std::unordered_map<std::string, int> paramIndex_;
  std::vector<int> stateBase_;
  int stateCount_ = 0;
};

}  // namespace engine::anim
