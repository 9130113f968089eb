/*
 * Runs a controller's state machine for one game object and writes the animated values to its
 * hierarchy. EnsureRuntime builds the per-animator parameters, layers and behaviours, index for
 * index with the controller, so it has to run before they are used. Update binds the slots when
 * needed, steps the layers in order, then WriteProperties samples the clips, blends the layers
 * from the bottom up and applies the result. Behaviours called while stepping may destroy the
 * animator or change its controller, so Fire and StepLayer return false when the caller must stop
 * at once without touching members.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine::anim {
namespace {

const char* TypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Float:
      return "float";
    case ParameterType::Int:
      return "int";
    case ParameterType::Bool:
      return "bool";
    case ParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

/// A state behaviour that calls a function (what AddState...Callback attaches).
class CallbackBehaviour : public StateBehaviour {
 public:
  // The flag picks which of the two events reaches the callback; the other is ignored.
  CallbackBehaviour(bool onEnter, Animator::StateCallback cb) : onEnter_(onEnter), cb_(std::move(cb)) {}
  void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int layer) override {
    if (onEnter_) cb_(a, s, layer);
  }
  void OnStateExit(Animator& a, const AnimatorStateInfo& s, int layer) override {
    if (!onEnter_) cb_(a, s, layer);
  }

 private:
  bool onEnter_;
  Animator::StateCallback cb_;
};

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

std::string Animator::Who() const {
  std::string obj = gameObject() ? gameObject()->name() : std::string("?");
  std::string ctl = controller_ ? controller_->name : std::string("no controller");
  return "Animator on \"" + obj + "\" (" + ctl + ")";
}

void Animator::WarnOnce(const std::string& text) const { WarnOnce(text, text); }

// The key decides what counts as the same warning, while the text may differ. A missing parameter
// used by both SetBool and SetFloat therefore warns once, and calls made every frame do not flood
// the log.
void Animator::WarnOnce(const std::string& key, const std::string& text) const {
  if (warned_.insert(key).second) Log::Warning(Who() + ": " + text);
}

// ------------------------------------------------------------------ runtime

void Animator::EnsureRuntime() const {
  // The runtime is rebuilt when the controller pointer differs, which makes this cheap to call
  // from every accessor. Changes made inside the same controller object do not trigger a rebuild.
  if (runtimeFor_ == controller_.get()) return;
  runtimeFor_ = controller_.get();
  // Lets Fire and Update notice that a behaviour caused a rebuild, after which references into the
  // old arrays are dead.
  ++runtimeGen_;
  params_.clear();
  layers_.clear();
  behaviours_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) {
    ParamValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset, even if the parameter carries a true default.
    v.b = p.type == ParameterType::Bool && p.defaultBool;
    params_.push_back(v);
  }
  layers_.resize(controller_->layers.size());
  // Weights are copied before ResetStates, which keeps them while it resets everything else.
  for (size_t i = 0; i < layers_.size(); ++i) layers_[i].weight = controller_->layers[i].weight;
  ResetStates();
  // One flat array holds the behaviour lists of all layers, indexed by the layer's StateBase plus
  // the state. If a layer's base is 3, its state 1 uses entry 4.
  behaviours_.resize(static_cast<size_t>(controller_->stateCount()));
  for (size_t li = 0; li < controller_->layers.size(); ++li) {
    const AnimatorLayer& l = controller_->layers[li];
    for (size_t s = 0; s < l.states.size(); ++s) {
      auto& list = behaviours_[static_cast<size_t>(controller_->StateBase(static_cast<int>(li))) + s];
      // Each animator gets its own copy of an authored behaviour.
      for (const AuthoredBehaviour& a : l.states[s].behaviours) list.push_back(a.type->clone(*a.prototype));
    }
  }
}

// Puts each layer back in its default state and drops any fade or pending Play. Parameters and
// layer weights survive, and no exit calls are made.
void Animator::ResetStates() const {
  if (!controller_) return;
  for (size_t i = 0; i < layers_.size(); ++i) {
    LayerRun& l = layers_[i];
    float w = l.weight;
    l = LayerRun();
    l.weight = w;
    l.state = controller_->layers[i].defaultState;
  }
}

void Animator::SetController(std::shared_ptr<AnimatorController> c) {
  controller_ = std::move(c);
  // The slot arrays match the old controller's slots, so they have to be bound again before the
  // next write.
  bindDirty_ = true;
  EnsureRuntime();
}

// Finds a parameter's value for the accessors below, or warns and returns null, which they treat
// as "do nothing" or a zero result. The pointer leads into params_ and is good until the runtime
// is rebuilt, so it must not be kept.
Animator::ParamValue* Animator::Param(const std::string& name, ParameterType want, const char* op) const {
  if (!controller_) {
    WarnOnce("param:" + name, std::string(op) + "(\"" + name + "\") does nothing: the animator has no controller");
    return nullptr;
  }
  EnsureRuntime();
  int i = controller_->FindParameter(name);
  if (i < 0) {
    WarnOnce("param:" + name, "parameter \"" + name + "\" does not exist; " + op + " does nothing");
    return nullptr;
  }
  ParameterType type = controller_->parameters[static_cast<size_t>(i)].type;
  // GetBool may also read a trigger; SetBool on a trigger is refused.
  bool fits = type == want || (std::string(op) == "GetBool" && type == ParameterType::Trigger);
  if (!fits) {
    // The wanted type is part of the key, so using one parameter wrongly as a float and as a bool
    // gives a warning for each.
    WarnOnce("param:" + name + ":" + TypeName(want), "parameter \"" + name + "\" is a " + TypeName(type) + ", not a " +
                                                         TypeName(want) + "; " + op + " does nothing");
    return nullptr;
  }
  return &params_[static_cast<size_t>(i)];
}

void Animator::SetBool(const std::string& n, bool v) {
  if (auto* p = Param(n, ParameterType::Bool, "SetBool")) p->b = v;
}
bool Animator::GetBool(const std::string& n) const {
  auto* p = Param(n, ParameterType::Bool, "GetBool");
  return p && p->b;
}
void Animator::SetFloat(const std::string& n, float v) {
  if (auto* p = Param(n, ParameterType::Float, "SetFloat")) p->f = v;
}
float Animator::GetFloat(const std::string& n) const {
  auto* p = Param(n, ParameterType::Float, "GetFloat");
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (auto* p = Param(n, ParameterType::Int, "SetInteger")) p->i = v;
}
int Animator::GetInteger(const std::string& n) const {
  auto* p = Param(n, ParameterType::Int, "GetInteger");
  return p ? p->i : 0;
}
// A trigger shares the b field with bools. It stays set until a transition that tests it is taken,
// or until ResetTrigger.
void Animator::SetTrigger(const std::string& n) {
  if (auto* p = Param(n, ParameterType::Trigger, "SetTrigger")) p->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (auto* p = Param(n, ParameterType::Trigger, "ResetTrigger")) p->b = false;
}
bool Animator::HasParameter(const std::string& n) const { return controller_ && controller_->FindParameter(n) >= 0; }

// ------------------------------------------------------------------- layers

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return controller_->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(const std::string& n) const { return controller_ ? controller_->FindLayer(n) : -1; }

float Animator::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  EnsureRuntime();
  return layers_[static_cast<size_t>(layer)].weight;
}

// The weight of layer 0 is stored and can be read back, but WriteProperties treats that layer as
// fully weighted.
void Animator::SetLayerWeight(int layer, float w) {
  if (layer < 0 || layer >= layerCount()) {
    WarnOnce("SetLayerWeight: no layer " + std::to_string(layer));
    return;
  }
  EnsureRuntime();
  layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(w);
}

AnimatorStateInfo Animator::Info(size_t li, int state, float time) const {
  AnimatorStateInfo info;
  const AnimatorLayer& l = controller_->layers[li];
  const AnimatorState& s = l.states[static_cast<size_t>(state)];
  float len = s.clipLength();
  info.name = s.name;
  info.layerName = l.name;
  info.tag = s.tag;
  // The time is not wrapped, so the whole part counts passes: 5 seconds into a 2 second clip is
  // 2.5.
  info.normalizedTime = time / len;
  // The length is the playing time at the state's own speed: 2 seconds at speed -0.5 takes 4. A
  // speed of 0 keeps the clip length to avoid dividing by zero.
  info.length = s.speed != 0.0f ? len / std::fabs(s.speed) : len;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) {
    WarnOnce("GetCurrentStateInfo: no layer " + std::to_string(layer));
    return {};
  }
  EnsureRuntime();
  const LayerRun& l = layers_[static_cast<size_t>(layer)];
  return Info(static_cast<size_t>(layer), l.state, l.time);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  EnsureRuntime();
  const LayerRun& l = layers_[static_cast<size_t>(layer)];
  return l.next < 0 ? AnimatorStateInfo() : Info(static_cast<size_t>(layer), l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
  if (layer < 0 || layer >= layerCount()) return false;
  EnsureRuntime();
  return layers_[static_cast<size_t>(layer)].next >= 0;
}

// Records the request; StepLayer carries it out at the next update. Until then the state queries
// still report the old state, and a second Play on the same layer replaces the first.
void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  int s = controller_ ? controller_->FindState(layer, state) : -1;
  if (s < 0) {
    WarnOnce("Play: no state \"" + state + "\" in layer " + std::to_string(layer));
    return;
  }
  EnsureRuntime();
  LayerRun& l = layers_[static_cast<size_t>(layer)];
  l.pendingPlay = s;
  l.pendingTime =
      normalizedTime * controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(s)].clipLength();
}

// --------------------------------------------------------------- behaviours

bool Animator::AttachBehaviour(const std::string& state, int layer, std::shared_ptr<StateBehaviour> b) {
  int s = controller_ ? controller_->FindState(layer, state) : -1;
  if (s < 0) {
    WarnOnce("no state \"" + state + "\" in layer " + std::to_string(layer) + " to attach a behaviour to");
    return false;
  }
  EnsureRuntime();
  // Attached behaviours outlast ResetStates, but a change of controller clears them along with the
  // rest of the runtime, so they must be attached again.
  behaviours_[static_cast<size_t>(controller_->StateBase(layer) + s)].push_back(std::move(b));
  return true;
}

bool Animator::AddStateExitCallback(const std::string& state, StateCallback cb, int layer) {
  return AttachBehaviour(state, layer, std::make_shared<CallbackBehaviour>(false, std::move(cb)));
}

bool Animator::AddStateEnterCallback(const std::string& state, StateCallback cb, int layer) {
  return AttachBehaviour(state, layer, std::make_shared<CallbackBehaviour>(true, std::move(cb)));
}

// Sends one enter or exit event to the behaviours of a state. A false result means that this
// animator is gone or its runtime was rebuilt.
bool Animator::Fire(bool enter, size_t li, int state, float time) {
  auto& list = behaviours_[static_cast<size_t>(controller_->StateBase(static_cast<int>(li)) + state)];
  if (list.empty()) return true;
  AnimatorStateInfo info = Info(li, state, time);
  // Behaviours may add behaviours, change parameters, disable or destroy us.
  std::vector<std::shared_ptr<StateBehaviour>> run = list;
  // The handle tells whether the object still exists. It is tested before runtimeGen_ below, since
  // reading a member of a destroyed animator would be invalid.
  Handle<Animator> self(this);
  uint64_t gen = runtimeGen_;
  for (auto& b : run) {
    if (enter)
      b->OnStateEnter(*this, info, static_cast<int>(li));
    else
      b->OnStateExit(*this, info, static_cast<int>(li));
    if (!self || gen != runtimeGen_) return false;
  }
  return true;
}

// ----------------------------------------------------------------- stepping

void Animator::OnEnable() {
  EnsureRuntime();
  // By default each enable starts again from the default states; parameters keep their values
  // either way.
  if (!keepStateOnDisable) ResetStates();
  // Objects and components may have changed while the animator was disabled, so the paths are
  // looked up again.
  bindDirty_ = true;
  World::Current().GetSubsystem<AnimatorSystem>().Add(this);
}

void Animator::OnDisable() {
  if (auto* s = World::Current().FindSubsystem<AnimatorSystem>()) s->Remove(this);
}

void Animator::OnDestroy() {
  if (auto* s = World::Current().FindSubsystem<AnimatorSystem>()) s->Remove(this);
}

// Tests one transition against the layer's current state. The exit time, if used, and all
// conditions must hold in the same step; a transition with neither holds at once.
bool Animator::Holds(size_t li, const StateTransition& t, const LayerRun& l) const {
  if (t.hasExitTime) {
    const AnimatorState& s = controller_->layers[li].states[static_cast<size_t>(l.state)];
    float len = s.clipLength();
    float nt = l.time / len, prev = l.prevTime / len;
    if (s.loop && t.exitTime < 1.0f) {
      // Each pass, at the moment it crosses the fraction.
      float n = std::floor(nt - t.exitTime);
      // The crossing must lie after the previous step's time. With exit time 0.75, going from 1.7
      // to 1.8 gives n = 1 and 1.75 > 1.7, so it holds; the next step starts at 1.8 and fails. If
      // a condition fails at the crossing, the transition waits for the next pass.
      if (n < 0.0f || n + t.exitTime <= prev) return false;
    } else if (nt < t.exitTime) {
      return false;
    }
  }
  for (const TransitionCondition& c : t.conditions) {
    const ParamValue& p = params_[static_cast<size_t>(c.parameter)];
    ParameterType type = controller_->parameters[static_cast<size_t>(c.parameter)].type;
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = p.b;
        break;
      case ConditionMode::IfNot:
        ok = !p.b;
        break;
      case ConditionMode::Greater:
        ok = type == ParameterType::Int ? p.i > c.threshold : p.f > c.threshold;
        break;
      case ConditionMode::Less:
        ok = type == ParameterType::Int ? p.i < c.threshold : p.f < c.threshold;
        break;
      case ConditionMode::Equals:
        ok = p.i == static_cast<int>(c.threshold);
        break;
      case ConditionMode::NotEqual:
        ok = p.i != static_cast<int>(c.threshold);
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Any-state transitions are tried before the state's own, and the first that holds in list order
// wins.
const StateTransition* Animator::ChooseTransition(size_t li) const {
  const AnimatorLayer& cl = controller_->layers[li];
  const LayerRun& l = layers_[li];
  for (int i : cl.anyState) {
    const StateTransition& t = cl.transitions[static_cast<size_t>(i)];
    // Without this, an any-state transition whose condition stays true would restart its own
    // target again and again.
    if (t.to == l.state && !t.canTransitionToSelf) continue;
    if (Holds(li, t, l)) return &t;
  }
  for (int i : cl.states[static_cast<size_t>(l.state)].transitions) {
    const StateTransition& t = cl.transitions[static_cast<size_t>(i)];
    if (Holds(li, t, l)) return &t;
  }
  return nullptr;
}

// Advances one layer along one of three paths: a pending Play, a running fade, or normal playing
// with a search for a transition. The layer's fields are updated before Fire is called, so
// behaviours see the new situation and the step can end there.
bool Animator::StepLayer(size_t li, float dt) {
  const AnimatorLayer& cl = controller_->layers[li];
  auto speedOf = [&](int s) { return cl.states[static_cast<size_t>(s)].speed; };
  LayerRun& l = layers_[li];
  if (l.pendingPlay >= 0) {
    int target = l.pendingPlay;
    float at = l.pendingTime;
    // Cleared before any event is sent, so a Play made by a behaviour is kept for the next step.
    l.pendingPlay = -1;
    int old = l.state, oldNext = l.next;
    float oldTime = l.time, oldNextTime = l.nextTime;
    bool wasEntered = l.entered;
    l.state = target;
    l.time = l.prevTime = at;
    l.next = -1;
    l.entered = true;
    // A fade's target was already entered when the fade began, so it needs its exit too. If
    // nothing was entered yet, there are no exits to send.
    if (wasEntered && oldNext >= 0 && !Fire(false, li, oldNext, oldNextTime)) return false;
    if (wasEntered && !Fire(false, li, old, oldTime)) return false;
    // Time does not advance in this step, so the requested moment itself is what gets shown.
    return Fire(true, li, target, at);
  }
  if (!l.entered) {
    l.entered = true;
    if (!Fire(true, li, l.state, l.time)) return false;
  }
  // Both states keep running during a fade, and no transition is looked for until it ends.
  if (l.next >= 0) {
    l.time += dt * speedOf(l.state);
    l.nextTime += dt * speedOf(l.next);
    // The absolute value lets a fade finish when playing backwards; a step of 0 pauses it.
    l.transElapsed += std::fabs(dt);
    if (l.transElapsed < l.transDuration) return true;
    int old = l.state;
    float oldTime = l.time;
    l.state = l.next;
    // The faded-in state carries on from the time it has reached. Its enter event was sent at the
    // start of the fade, so just the old state's exit remains.
    l.time = l.prevTime = l.nextTime;
    l.next = -1;
    // Remembers the state just left so that WriteProperties can sample it one last time. Channels
    // that no other state animates thus get its final values.
    l.left = old;
    l.leftTime = oldTime;
    return Fire(false, li, old, oldTime);
  }
  // Saved before advancing: Holds looks for exit times between prevTime and time.
  l.prevTime = l.time;
  l.time += dt * speedOf(l.state);
  const StateTransition* t = ChooseTransition(li);
  if (!t) return true;
  // Just the triggers tested by the chosen transition are used up; others stay set. This happens
  // before the events, so a behaviour can set the same trigger again.
  for (const TransitionCondition& c : t->conditions)
    if (controller_->parameters[static_cast<size_t>(c.parameter)].type == ParameterType::Trigger)
      params_[static_cast<size_t>(c.parameter)].b = false;
  int old = l.state;
  float oldTime = l.time;
  // The offset is a fraction of the target's clip: 0.25 of a 2 second clip starts at 0.5 seconds.
  float start = t->offset * cl.states[static_cast<size_t>(t->to)].clipLength();
  // An immediate change sends exit before enter. A fade sends enter here and the old state's exit
  // when it is over.
  if (t->duration <= 0.0f) {
    l.state = t->to;
    l.time = l.prevTime = start;
    l.left = old;
    l.leftTime = oldTime;
    if (!Fire(false, li, old, oldTime)) return false;
    return Fire(true, li, l.state, l.time);
  }
  l.next = t->to;
  l.nextTime = start;
  l.transElapsed = 0;
  l.transDuration = t->duration;
  return Fire(true, li, l.next, l.nextTime);
}

void Animator::Update(float dt) {
  if (!controller_) return;
  EnsureRuntime();
  // Binding comes first because the writing step indexes the slot arrays by controller slot.
  if (bindDirty_) Bind();
  Handle<Animator> self(this);
  uint64_t gen = runtimeGen_;
  bool wasEnabled = enabled();
  float step = dt * speed;
  for (size_t li = 0; li < layers_.size(); ++li)
    if (!StepLayer(li, step)) return;
  // Behaviours may have disabled the animator during the steps, and then nothing is written. One
  // that was already disabled when Update was called still writes.
  if (!self || gen != runtimeGen_ || (wasEnabled && !enabled())) return;
  WriteProperties();
}

// ------------------------------------------------------------------ binding

namespace {
Component* FindComponent(GameObject* go, const std::string& type) {
  for (auto& c : go->components())
    if (c->type() && c->type()->name == type) return c.get();
  // The general name "Renderer" falls back to the first component derived from it, when none has
  // exactly that type name.
  if (type == "Renderer")
    for (auto& c : go->components())
      if (dynamic_cast<render::Renderer*>(c.get())) return c.get();
  return nullptr;
}
}  // namespace

// Resolves each controller slot to an object and component at the same index. A slot that cannot
// be resolved warns and stays unbound, and reading and writing skip it, so the other tracks still
// play.
void Animator::Bind() {
  bindDirty_ = false;
  const auto& keys = controller_->slots;
  slots_.assign(keys.size(), BoundSlot());
  layerBuf_.assign(keys.size(), SlotValue());
  final_.assign(keys.size(), SlotValue());
  // The touched lists hold indices into the arrays just replaced, so they cannot be carried over.
  layerTouched_.clear();
  finalTouched_.clear();
  for (size_t i = 0; i < keys.size(); ++i) {
    const TrackKey& k = keys[i];
    GameObject* go = gameObject();
    if (!k.path.empty()) {
      Transform* t = transform()->Find(k.path);
      go = t ? t->gameObject() : nullptr;
    }
    if (!go) {
      WarnOnce("bind:" + k.path, "no object \"" + k.path + "\" below it to animate (" + k.Describe() + ")");
      continue;
    }
    Component* comp = nullptr;
    if (!k.component.empty()) {
      comp = FindComponent(go, k.component);
      if (!comp) {
        WarnOnce("no component \"" + k.component + "\" on \"" + go->name() + "\" to animate (" + k.Describe() + ")");
        continue;
      }
      // ReadCurrent and Apply cast material components to Renderer without a check of their own,
      // and rely on this one.
      bool needsRenderer = k.kind == TrackKind::MaterialColor || k.kind == TrackKind::MaterialFloat;
      if (needsRenderer && !dynamic_cast<render::Renderer*>(comp)) {
        WarnOnce("\"" + k.component + "\" on \"" + go->name() + "\" is not a renderer (" + k.Describe() + ")");
        continue;
      }
    }
    slots_[i].object = go;
    slots_[i].component = comp;
    slots_[i].bound = true;
  }
}

// ------------------------------------------------------------------ writing

namespace {
// Maps a state's running time into its clip. Looping wraps negative times too: -0.5 in a 2 second
// clip becomes 1.5. An empty clip gives 0, which avoids fmod by zero.
float ClipTime(const AnimatorState& s, float time) {
  float len = s.clip ? s.clip->length() : 0.0f;
  if (len <= 0.0f) return 0.0f;
  if (s.loop) {
    float t = std::fmod(time, len);
    return t < 0.0f ? t + len : t;
  }
  return Mathf::Clamp(time, 0.0f, len);
}
}  // namespace

// Writes one state's values into layerBuf_. With second set, channels already present are blended:
// 2 under 6 at blend 0.25 gives 3. A channel that just this state animates takes its full value
// whatever the blend.
void Animator::SampleState(size_t li, int state, float time, float blend, bool second) {
  const AnimatorState& s = controller_->layers[li].states[static_cast<size_t>(state)];
  if (!s.clip) return;
  float t = ClipTime(s, time);
  const auto& tracks = s.clip->tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    auto slot = static_cast<size_t>(s.trackSlots[i]);
    Vector4 v4 = s.clip->Sample(i, t);
    const float v[4] = {v4.x, v4.y, v4.z, v4.w};
    SlotValue& out = layerBuf_[slot];
    // An empty mask means the slot is new for this layer, so it is listed once however many states
    // touch it.
    if (out.mask == 0) layerTouched_.push_back(static_cast<int>(slot));
    // Discrete values cannot be mixed, so a fade takes the new state's value from its first step.
    bool discrete = tracks[i].key.discrete();
    for (int c = 0; c < 4; ++c) {
      uint8_t bit = static_cast<uint8_t>(1u << c);
      if (!(tracks[i].mask & bit)) continue;
      // The state faded to blends over the one being left where both animate a channel.
      if (second && (out.mask & bit) && !discrete)
        out.v[c] = Mathf::LerpUnclamped(out.v[c], v[c], blend);
      else
        out.v[c] = v[c];
      out.mask = static_cast<uint8_t>(out.mask | bit);
    }
  }
}

void Animator::WriteProperties() {
  for (size_t li = 0; li < layers_.size(); ++li) {
    LayerRun& l = layers_[li];
    float w = li == 0 ? 1.0f : l.weight;
    int left = l.left;
    // Cleared even when the layer's weight is 0, or an old state would show up later when the
    // weight rises.
    l.left = -1;
    if (w <= 0.0f) continue;
    if (left >= 0) SampleState(li, left, l.leftTime, 1.0f, false);
    // Over a state just left, a blend of 1 replaces the shared channels and leaves the others at
    // that state's last values.
    SampleState(li, l.state, l.time, 1.0f, left >= 0);
    if (l.next >= 0) {
      float b = l.transDuration > 0 ? Mathf::Clamp01(l.transElapsed / l.transDuration) : 1.0f;
      SampleState(li, l.next, l.nextTime, b, true);
    }
    for (int si : layerTouched_) {
      auto slot = static_cast<size_t>(si);
      SlotValue& lv = layerBuf_[slot];
      SlotValue& fv = final_[slot];
      if (fv.mask == 0) finalTouched_.push_back(si);
      bool discrete = controller_->slots[slot].discrete();
      float current[4] = {0, 0, 0, 0};
      bool haveCurrent = false;
      for (int c = 0; c < 4; ++c) {
        uint8_t bit = static_cast<uint8_t>(1u << c);
        if (!(lv.mask & bit)) continue;
        // A discrete value is taken whole from a weight of 0.5 up, and below that the layer is
        // ignored for it.
        if (w >= 1.0f || (discrete && w >= 0.5f)) {
          fv.v[c] = lv.v[c];
        } else if (!discrete) {
          // A partly weighted layer blends over what lies below it: the layers
          // under it, or the property's present value.
          float base = fv.v[c];
          // No lower layer has written this channel, so the property itself is the base. It is
          // read at most once per slot when the read succeeds. A present value of 10 under a layer
          // value of 20 at weight 0.25 gives 12.5.
          if (!(fv.mask & bit)) {
            if (!haveCurrent) haveCurrent = ReadCurrent(slot, current);
            base = current[c];
          }
          fv.v[c] = Mathf::LerpUnclamped(base, lv.v[c], w);
        } else {
          continue;
        }
        fv.mask = static_cast<uint8_t>(fv.mask | bit);
      }
      // Resetting just the touched slots readies the buffer for the next layer without clearing
      // all of it.
      lv.mask = 0;
    }
    layerTouched_.clear();
  }
  for (int si : finalTouched_) {
    auto slot = static_cast<size_t>(si);
    // A discrete slot ignored by one layer can be listed again by a higher one. Clearing the mask
    // after the first write makes the second entry do nothing.
    if (final_[slot].mask) Apply(slot, final_[slot]);
    final_[slot].mask = 0;
  }
  finalTouched_.clear();
}

namespace {
void Vec(Vector3 v, float out[4]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
  out[3] = 0;
}
// Bits 1, 2 and 4 select x, y and z: a mask of 5 replaces x and z and keeps the base's y.
Vector3 Merge(Vector3 base, const float v[4], uint8_t mask) {
  if (mask & 1) base.x = v[0];
  if (mask & 2) base.y = v[1];
  if (mask & 4) base.z = v[2];
  return base;
}
}  // namespace

bool Animator::ReadCurrent(size_t slot, float out[4]) const {
  const BoundSlot& b = slots_[slot];
  GameObject* go = b.object.get();
  if (!b.bound || !go) return false;
  const TrackKey& k = controller_->slots[slot];
  Transform* t = go->transform();
  switch (k.kind) {
    case TrackKind::LocalPosition:
      Vec(t->localPosition(), out);
      return true;
    case TrackKind::LocalEuler:
      // One rotation can be written as different angles, such as 270 and -90. The angles last
      // written are used while the rotation is unchanged, so blending does not jump.
      Vec(b.haveEuler && b.lastRotation == t->localRotation() ? b.lastEuler : t->localEulerAngles(), out);
      return true;
    case TrackKind::LocalScale:
      Vec(t->localScale(), out);
      return true;
    case TrackKind::Active:
      out[0] = go->activeSelf() ? 1.0f : 0.0f;
      return true;
    case TrackKind::Enabled: {
      Component* c = b.component.get();
      out[0] = c && c->enabled() ? 1.0f : 0.0f;
      return c != nullptr;
    }
    case TrackKind::MaterialColor:
    case TrackKind::MaterialFloat: {
      auto* r = static_cast<render::Renderer*>(b.component.get());
      // Reads from the shared list, so that looking at a value does not give the renderer its own
      // copy.
      if (!r || k.materialIndex >= static_cast<int>(r->sharedMaterials().size())) return false;
      const auto& m = r->sharedMaterials()[static_cast<size_t>(k.materialIndex)];
      if (!m) return false;
      if (k.kind == TrackKind::MaterialFloat) {
        out[0] = m->GetFloat(k.property);
      } else {
        Color col = m->GetColor(k.property);
        out[0] = col.r;
        out[1] = col.g;
        out[2] = col.b;
        out[3] = col.a;
      }
      return true;
    }
  }
  return false;
}

void Animator::Apply(size_t slot, const SlotValue& sv) {
  const BoundSlot& b = slots_[slot];
  GameObject* go = b.object.get();
  if (!b.bound || !go) return;
  const TrackKey& k = controller_->slots[slot];
  Transform* t = go->transform();
  // Unchanged values are not written again, so a held pose does not mark the
  // transform changed every frame (physics moves colliders of changed transforms).
  switch (k.kind) {
    case TrackKind::LocalPosition: {
      // Channels that no track animates keep the value they have now, so scripts can still drive
      // them.
      Vector3 now = t->localPosition(), v = Merge(now, sv.v, sv.mask);
      if (!(v == now)) t->SetLocalPosition(v);
      break;
    }
    case TrackKind::LocalEuler: {
      BoundSlot& bs = slots_[slot];
      Quaternion q = t->localRotation();
      // Starts from the remembered angles as ReadCurrent does, so the axes left alone do not flip
      // to another form of the same rotation.
      Vector3 base = bs.haveEuler && bs.lastRotation == q ? bs.lastEuler : t->localEulerAngles();
      Vector3 v = Merge(base, sv.v, sv.mask);
      Quaternion nq = Quaternion::Euler(v);
      if (!(nq == q)) t->SetLocalRotation(nq);
      bs.haveEuler = true;
      bs.lastEuler = v;
      // Read back from the transform rather than copied from nq, so the next comparison is against
      // what is really stored.
      bs.lastRotation = t->localRotation();
      break;
    }
    case TrackKind::LocalScale: {
      Vector3 now = t->localScale(), v = Merge(now, sv.v, sv.mask);
      if (!(v == now)) t->SetLocalScale(v);
      break;
    }
    case TrackKind::Active: {
      bool on = sv.v[0] >= 0.5f;
      if (go->activeSelf() != on) go->SetActive(on);
      break;
    }
    case TrackKind::Enabled: {
      Component* c = b.component.get();
      bool on = sv.v[0] >= 0.5f;
      if (c && c->enabled() != on) c->SetEnabled(on);
      break;
    }
    case TrackKind::MaterialColor:
    case TrackKind::MaterialFloat: {
      auto* r = static_cast<render::Renderer*>(b.component.get());
      if (!r) break;
      // The renderer's own copy: the shared material and its other users stay as they are.
      std::shared_ptr<render::Material> m = r->material(k.materialIndex);
      if (!m) break;
      if (k.kind == TrackKind::MaterialFloat) {
        m->SetFloat(k.property, sv.v[0]);
      } else {
        // The present color supplies the channels outside the mask, so animating alpha alone keeps
        // red, green and blue.
        Color c = m->GetColor(k.property);
        if (sv.mask & 1) c.r = sv.v[0];
        if (sv.mask & 2) c.g = sv.v[1];
        if (sv.mask & 4) c.b = sv.v[2];
        if (sv.mask & 8) c.a = sv.v[3];
        m->SetColor(k.property, c);
      }
      break;
    }
  }
}

void Animator::Reflect(TypeBuilder<Animator>& t) {
  // A controller set through this field bypasses SetController. EnsureRuntime notices the new
  // pointer, and OnEnable requests the binding.
  t.Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

}  // namespace engine::anim
