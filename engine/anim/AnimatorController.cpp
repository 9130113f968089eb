/*
 * Turns a JSON controller description into an AnimatorController whose names have been resolved to
 * indices. FromJson walks down through the Read helpers (parameters, then each layer's states,
 * then its transitions), because each stage looks up names declared by the one before. A helper
 * that fails leaves its message in the LoadContext and returns false; callers put their own place
 * in front, giving for example "layers[0]: transitions[1]: exitTime: must be at least 0". Finish
 * derives the lookup tables and track slots from the plain fields, and the Find methods answer
 * name lookups with -1 for no match.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/SceneBuild.h"

namespace engine::anim {

// Reads the table built by Finish, so a parameter added in code is not found until Finish has run
// again.
int AnimatorController::FindParameter(const std::string& n) const {
  auto it = paramIndex_.find(n);
  return it == paramIndex_.end() ? -1 : it->second;
}

// Searches the states directly and so does not depend on Finish. The negative test has to come
// before the cast to size_t, which would turn -1 into a huge index.
int AnimatorController::FindState(int layer, const std::string& n) const {
  if (layer < 0 || static_cast<size_t>(layer) >= layers.size()) return -1;
  const auto& states = layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == n) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindLayer(const std::string& n) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == n) return static_cast<int>(i);
  return -1;
}

// Every derived table is cleared before it is refilled, so this can run repeatedly; FromJson runs
// it twice. Run it again after changing parameters, states, clips or transitions, since the tables
// hold indices into those lists.
void AnimatorController::Finish() {
  paramIndex_.clear();
  for (size_t i = 0; i < parameters.size(); ++i) paramIndex_[parameters[i].name] = static_cast<int>(i);
  stateBase_.clear();
  stateCount_ = 0;
  slots.clear();
  for (auto& layer : layers) {
    // The base is the number of states in earlier layers: with layers of 3 and 2 states the bases
    // are 0 and 3 and the count ends at 5, so state 1 of layer 1 has the flat number 4.
    stateBase_.push_back(stateCount_);
    stateCount_ += static_cast<int>(layer.states.size());
    layer.anyState.clear();
    for (auto& s : layer.states) s.transitions.clear();
    // Walking the transitions by rising index keeps file order within each list, which decides
    // which transition is tested first.
    for (size_t t = 0; t < layer.transitions.size(); ++t) {
      const StateTransition& tr = layer.transitions[t];
      if (tr.from < 0)
        layer.anyState.push_back(static_cast<int>(t));
      else
        layer.states[static_cast<size_t>(tr.from)].transitions.push_back(static_cast<int>(t));
    }
    // States that animate the same property share one slot, across layers too. If one clip has
    // tracks P and Q and another Q and R, slots becomes P, Q, R and the states get trackSlots 0, 1
    // and 1, 2. trackSlots runs parallel to the clip's tracks, and stays empty for a state without
    // a clip.
    for (auto& s : layer.states) {
      s.trackSlots.clear();
      if (!s.clip) continue;
      for (const ClipTrack& track : s.clip->tracks()) {
        int slot = -1;
        for (size_t i = 0; i < slots.size(); ++i)
          if (slots[i] == track.key) slot = static_cast<int>(i);
        if (slot < 0) {
          slot = static_cast<int>(slots.size());
          slots.push_back(track.key);
        }
        s.trackSlots.push_back(slot);
      }
    }
  }
}

namespace {

// A missing key and a value of the wrong type both give an empty string, so callers that must tell
// them apart check the JSON themselves.
std::string Str(const Json& j, const char* key) {
  return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

// Appends to out.parameters in file order; a parameter's position there is the index that
// conditions store. A file without the key simply has no parameters.
bool ReadParameters(const Json& j, AnimatorController& out, LoadContext& c) {
  if (!j.contains("parameters")) return true;
  if (!j["parameters"].is_array()) return c.Fail("parameters: expected a list");
  std::set<std::string> seen;
  for (size_t i = 0; i < j["parameters"].size(); ++i) {
    const Json& p = j["parameters"][i];
    std::string where = "parameters[" + std::to_string(i) + "]: ";
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type"))
      return c.Fail(where + "expected {\"name\": ..., \"type\": \"bool\"|\"trigger\"|\"float\"|\"int\"}");
    AnimatorParameter a;
    a.name = p["name"].get<std::string>();
    // The name table holds one index per name, so a second declaration would hide the first from
    // lookups.
    if (!seen.insert(a.name).second) return c.Fail(where + "\"" + a.name + "\" is declared twice");
    std::string type = Str(p, "type");
    if (type == "bool")
      a.type = ParameterType::Bool;
    else if (type == "trigger")
      a.type = ParameterType::Trigger;
    else if (type == "float")
      a.type = ParameterType::Float;
    else if (type == "int")
      a.type = ParameterType::Int;
    else
      return c.Fail(where + "type must be \"bool\", \"trigger\", \"float\" or \"int\"");
    // The type is settled before this loop because "default" may be visited before "type", and the
    // type decides which codec reads the default.
    for (auto& [k, v] : p.items()) {
      if (k == "name" || k == "type") continue;
      if (k != "default") return c.Fail(where + "unknown key \"" + k + "\"");
      bool ok = true;
      switch (a.type) {
        case ParameterType::Bool:
          ok = FieldCodec<bool>::Load(v, a.defaultBool, c);
          break;
        case ParameterType::Float:
          ok = FieldCodec<float>::Load(v, a.defaultFloat, c);
          break;
        case ParameterType::Int:
          ok = FieldCodec<int>::Load(v, a.defaultInt, c);
          break;
        // Even "default": false is refused for a trigger.
        case ParameterType::Trigger:
          ok = c.Fail("a trigger has no default");
          break;
      }
      if (!ok) return c.Fail(where + "default: " + c.error);
    }
    out.parameters.push_back(a);
  }
  return true;
}

// Accepts three forms: null leaves the state without a clip (its pass then counts as 1 s), a
// string is an asset path loaded through Assets, and anything else is parsed as a clip written
// inline for this state.
bool ReadClip(const Json& v, AnimatorState& s, LoadContext& c) {
  if (v.is_null()) return true;
  if (v.is_string()) {
    std::string err;
    s.clip = Assets::Load<AnimationClip>(v.get<std::string>(), err);
    return s.clip ? true : c.Fail(err);
  }
  auto clip = std::make_shared<AnimationClip>();
  if (!AnimationClip::FromJson(v, *clip, c)) return false;
  // An unnamed inline clip takes the state's name, which ReadState has therefore already set.
  if (clip->name.empty()) clip->name = s.name;
  s.clip = clip;
  return true;
}

// Turns each entry into a prototype object with its authored field values applied. "fields" may be
// left out, and a field not listed keeps the value the factory gave it.
bool ReadBehaviours(const Json& v, AnimatorState& s, LoadContext& c) {
  if (!v.is_array()) return c.Fail("expected a list");
  for (size_t i = 0; i < v.size(); ++i) {
    const Json& b = v[i];
    std::string where = "[" + std::to_string(i) + "]: ";
    if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) return c.Fail(where + "needs a \"type\"");
    const StateBehaviourType* type = StateBehaviourRegistry::Find(b["type"].get<std::string>());
    if (!type) return c.Fail(where + "unknown state behaviour type \"" + b["type"].get<std::string>() + "\"");
    // Each entry gets its own instance, so two entries of the same type can carry different field
    // values.
    std::shared_ptr<StateBehaviour> proto = type->factory();
    for (auto& [k, x] : b.items()) {
      if (k == "type") continue;
      if (k != "fields" || !x.is_object())
        return c.Fail(where + "unknown key \"" + k + "\" (fields go under \"fields\")");
      for (auto& [fk, fv] : x.items()) {
        const StateBehaviourType::FieldDecl* f = nullptr;
        for (auto& d : type->fields)
          if (d.name == fk) f = &d;
        if (!f) return c.Fail(where + type->name + " has no field \"" + fk + "\"");
        if (!f->load(*proto, fv, c)) return c.Fail(where + fk + ": " + c.error);
      }
    }
    s.behaviours.push_back({type, proto});
  }
  return true;
}

// The name is read ahead of the other keys because ReadClip and the error messages use it. An
// unknown key is an error, so a misspelt "loop" cannot pass unnoticed.
bool ReadState(const Json& j, AnimatorState& s, LoadContext& c) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) return c.Fail("a state needs a \"name\"");
  s.name = j["name"].get<std::string>();
  for (auto& [k, v] : j.items()) {
    bool ok = true;
    if (k == "name") continue;
    if (k == "clip")
      ok = ReadClip(v, s, c);
    else if (k == "speed")
      ok = FieldCodec<float>::Load(v, s.speed, c);
    else if (k == "loop")
      ok = FieldCodec<bool>::Load(v, s.loop, c);
    else if (k == "tag")
      ok = FieldCodec<std::string>::Load(v, s.tag, c);
    else if (k == "behaviours")
      ok = ReadBehaviours(v, s, c);
    else
      ok = c.Fail("unknown key");
    if (!ok) return c.Fail("\"" + s.name + "\" " + k + ": " + c.error);
  }
  return true;
}

// Needs the parameter table, so Finish must have run on ctl after its parameters were read.
bool ReadCondition(const Json& j, const AnimatorController& ctl, TransitionCondition& out, LoadContext& c) {
  if (!j.is_object() || !j.contains("parameter") || !j["parameter"].is_string())
    return c.Fail("a condition needs a \"parameter\"");
  std::string name = j["parameter"].get<std::string>();
  out.parameter = ctl.FindParameter(name);
  if (out.parameter < 0) return c.Fail("parameter \"" + name + "\" is not declared");
  ParameterType type = ctl.parameters[static_cast<size_t>(out.parameter)].type;
  // Leaving out the mode means "if", which suits only bools and triggers; a float or int condition
  // without a mode is rejected by the fit check below.
  std::string mode = j.contains("mode") ? Str(j, "mode") : std::string("if");
  static const std::pair<const char*, ConditionMode> kModes[] = {
      {"if", ConditionMode::If},     {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
      {"less", ConditionMode::Less}, {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
  bool found = false;
  for (auto& [n, m] : kModes)
    if (mode == n) {
      out.mode = m;
      found = true;
    }
  if (!found) return c.Fail("unknown mode \"" + mode + "\"");
  // Checks the mode against the parameter's kind: "equals" is accepted for an int but refused for
  // a float, and "ifNot" for a bool but not for a trigger.
  bool fits = false;
  switch (type) {
    case ParameterType::Trigger:
      fits = out.mode == ConditionMode::If;
      break;
    case ParameterType::Bool:
      fits = out.mode == ConditionMode::If || out.mode == ConditionMode::IfNot;
      break;
    case ParameterType::Float:
      fits = out.mode == ConditionMode::Greater || out.mode == ConditionMode::Less;
      break;
    case ParameterType::Int:
      fits = out.mode != ConditionMode::If && out.mode != ConditionMode::IfNot;
      break;
  }
  if (!fits) return c.Fail("mode \"" + mode + "\" does not fit parameter \"" + name + "\"");
  bool needsThreshold = type == ParameterType::Float || type == ParameterType::Int;
  if (needsThreshold && (!j.contains("threshold") || !j["threshold"].is_number()))
    return c.Fail("mode \"" + mode + "\" needs a numeric \"threshold\"");
  for (auto& [k, v] : j.items())
    if (k != "parameter" && k != "mode" && k != "threshold") return c.Fail("unknown key \"" + k + "\"");
  if (j.contains("threshold") && !FieldCodec<float>::Load(j["threshold"], out.threshold, c))
    return c.Fail("threshold: " + c.error);
  // An int parameter is compared with the threshold as an int; outside int's range that conversion is undefined.
  if (type == ParameterType::Int && !(out.threshold >= -2147483648.0f && out.threshold < 2147483648.0f))
    return c.Fail("threshold " + j["threshold"].dump() + " is outside the range of int parameter \"" + name + "\"");
  return true;
}

// Does the work of FindState for a layer still being read, which is not yet in the controller's
// layers.
int StateByName(const AnimatorLayer& l, const std::string& n) {
  for (size_t i = 0; i < l.states.size(); ++i)
    if (l.states[i].name == n) return static_cast<int>(i);
  return -1;
}

// The layer's states must be complete by now, since both ends are stored as state indices.
bool ReadTransition(const Json& j, const AnimatorController& ctl, const AnimatorLayer& l, StateTransition& t,
                    LoadContext& c) {
  if (!j.is_object()) return c.Fail("expected an object");
  std::string from = Str(j, "from"), to = Str(j, "to");
  if (from.empty() || to.empty()) return c.Fail("needs \"from\" (a state or \"any\") and \"to\"");
  // -1 stands for any state but is also what a failed lookup gives, so the next line checks the
  // text as well. A state that is itself named "any" can be a target but cannot be named as a
  // source.
  t.from = from == "any" ? -1 : StateByName(l, from);
  if (from != "any" && t.from < 0) return c.Fail("from: no state \"" + from + "\"");
  t.to = StateByName(l, to);
  if (t.to < 0) return c.Fail("to: no state \"" + to + "\"");
  for (auto& [k, v] : j.items()) {
    bool ok = true;
    if (k == "from" || k == "to") continue;
    if (k == "conditions") {
      if (!v.is_array()) ok = c.Fail("expected a list");
      for (size_t i = 0; ok && i < v.size(); ++i) {
        TransitionCondition cond;
        ok = ReadCondition(v[i], ctl, cond, c);
        // ok is already false here; the call only puts the condition's index in front of the
        // message.
        if (!ok) c.Fail("[" + std::to_string(i) + "]: " + c.error);
        t.conditions.push_back(cond);
      }
    } else if (k == "exitTime") {
      // The range is tested only once the value has loaded, and Fail returning false makes the
      // whole expression false.
      ok = FieldCodec<float>::Load(v, t.exitTime, c) && (t.exitTime >= 0 || c.Fail("must be at least 0"));
      // A separate flag is needed because 0 is a valid exit time and so cannot mean "none".
      t.hasExitTime = true;
    } else if (k == "duration") {
      ok = FieldCodec<float>::Load(v, t.duration, c) && (t.duration >= 0 || c.Fail("must be at least 0"));
    } else if (k == "offset") {
      ok = FieldCodec<float>::Load(v, t.offset, c);
    } else if (k == "canTransitionToSelf") {
      ok = FieldCodec<bool>::Load(v, t.canTransitionToSelf, c);
    } else {
      ok = c.Fail("unknown key");
    }
    if (!ok) return c.Fail(k + ": " + c.error);
  }
  // An empty "conditions" list counts as having no condition.
  if (t.conditions.empty() && !t.hasExitTime)
    return c.Fail("\"" + from + "\" to \"" + to + "\" needs a condition or an exit time");
  return true;
}

// The caller sets l.name to a fallback first, and it stays when the JSON has no "name". States are
// read before the default state and the transitions, which refer to them by name.
bool ReadLayer(const Json& j, AnimatorController& ctl, AnimatorLayer& l, LoadContext& c) {
  if (!j.is_object()) return c.Fail("expected an object");
  static const std::set<std::string> kKeys = {"name", "weight", "defaultState", "states", "transitions"};
  for (auto& [k, v] : j.items())
    if (!kKeys.count(k)) return c.Fail("unknown key \"" + k + "\"");
  if (j.contains("name") && !FieldCodec<std::string>::Load(j["name"], l.name, c)) return c.Fail("name: " + c.error);
  if (j.contains("weight") && !FieldCodec<float>::Load(j["weight"], l.weight, c)) return c.Fail("weight: " + c.error);
  if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
    return c.Fail("a layer needs a non-empty \"states\" list");
  std::set<std::string> names;
  for (size_t i = 0; i < j["states"].size(); ++i) {
    AnimatorState s;
    if (!ReadState(j["states"][i], s, c)) return c.Fail("states[" + std::to_string(i) + "]: " + c.error);
    // Lookups by name return the first match, so a second state with the same name could never be
    // reached by a transition.
    if (!names.insert(s.name).second)
      return c.Fail("states[" + std::to_string(i) + "]: \"" + s.name + "\" is used twice");
    l.states.push_back(std::move(s));
  }
  // Without this key defaultState stays 0, a valid index because an empty state list was refused
  // above.
  if (j.contains("defaultState")) {
    std::string d = Str(j, "defaultState");
    l.defaultState = StateByName(l, d);
    if (l.defaultState < 0) return c.Fail("defaultState: no state \"" + d + "\"");
  }
  if (j.contains("transitions")) {
    if (!j["transitions"].is_array()) return c.Fail("transitions: expected a list");
    for (size_t i = 0; i < j["transitions"].size(); ++i) {
      StateTransition t;
      if (!ReadTransition(j["transitions"][i], ctl, l, t, c))
        return c.Fail("transitions[" + std::to_string(i) + "]: " + c.error);
      l.transitions.push_back(std::move(t));
    }
  }
  return true;
}

}  // namespace

// Everything is built in a local controller and moved to out only at the end, so a failed read
// leaves out as it was.
bool AnimatorController::FromJson(const Json& j, AnimatorController& out, LoadContext& c) {
  if (!j.is_object()) return c.Fail("a controller must be a JSON object");
  AnimatorController ctl;
  bool single = !j.contains("layers");
  static const std::set<std::string> kTop = {"name", "parameters", "layers"};
  static const std::set<std::string> kSingle = {"name", "parameters", "defaultState", "states", "transitions"};
  // The two layouts cannot be mixed: once "layers" is present, a top-level "states" is an unknown
  // key.
  for (auto& [k, v] : j.items())
    if (!(single ? kSingle : kTop).count(k)) return c.Fail("unknown key \"" + k + "\"");
  if (j.contains("name") && !FieldCodec<std::string>::Load(j["name"], ctl.name, c)) return c.Fail("name: " + c.error);
  if (!ReadParameters(j, ctl, c)) return false;
  // There are no layers yet, so this pass fills only the parameter table; the call after the
  // layers are read builds the rest.
  ctl.Finish();  // parameter lookup for the conditions
  if (single) {
    // Copies just the layer keys into a new object, because ReadLayer rejects "parameters" and
    // would take the controller's "name" for the layer's.
    Json layer = Json::object();
    for (const char* k : {"defaultState", "states", "transitions"})
      if (j.contains(k)) layer[k] = j[k];
    AnimatorLayer l;
    l.name = "Base Layer";
    if (!ReadLayer(layer, ctl, l, c)) return false;
    ctl.layers.push_back(std::move(l));
  } else {
    if (!j["layers"].is_array() || j["layers"].empty()) return c.Fail("layers: expected a non-empty list");
    for (size_t i = 0; i < j["layers"].size(); ++i) {
      AnimatorLayer l;
      // The number is the layer's index, so an unnamed second layer is called "Layer 1".
      l.name = i == 0 ? "Base Layer" : "Layer " + std::to_string(i);
      if (!ReadLayer(j["layers"][i], ctl, l, c)) return c.Fail("layers[" + std::to_string(i) + "]: " + c.error);
      ctl.layers.push_back(std::move(l));
    }
  }
  // The layers are complete now, so state numbering, transition lists and track slots can be
  // derived. They hold indices rather than pointers, so they stay valid through the move below.
  ctl.Finish();
  out = std::move(ctl);
  return true;
}

// Returns null with error set when reading or parsing fails; a parse error gets the file path in
// front of its place in the JSON.
std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(const std::string& fullPath, std::string& error) {
  auto doc = SceneBuild::ReadJson(fullPath, error);
  if (!doc) return nullptr;
  auto ctl = std::make_shared<AnimatorController>();
  LoadContext c{fullPath, 0, "", nullptr, ""};
  if (!FromJson(*doc, *ctl, c)) {
    error = fullPath + ": " + c.error;
    return nullptr;
  }
  // A controller without a name is called after its file: "assets/anim/splash.json" gives
  // "splash". Only the last extension is cut, so "a.b.json" gives "a.b", and a file name without a
  // dot is kept whole.
  if (ctl->name.empty()) {
    size_t slash = fullPath.find_last_of('/');
    std::string base = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    ctl->name = base.substr(0, base.find_last_of('.'));
  }
  return ctl;
}

}  // namespace engine::anim
