#pragma once
// The animator: plays an AnimatorController on its object. It keeps its own
// parameter values and, per layer, the current state, the time in it and any
// cross-fade under way. It steps once a frame in the world's Animate phase
// (after OnUpdate and the routines, before OnLateUpdate), in this order per
// layer: time advances, transitions are tested (a transition consumes the
// triggers it tested), state-exit and state-enter behaviours run, and then the
// animated properties are written.
//
// Rules the game relies on:
//   - It writes only the properties that the current state (and, during a
//     cross-fade, the state it fades to) animates; everything else is left as
//     it is. In the step in which a state is left by a transition, it is
//     written one last time at the time it was left (under the new state), so
//     a clip that ran to its end leaves exactly its end pose.
//   - Enabling it (also activating its object) puts every layer back into its
//     default state at time 0; the clip is applied in the next Animate step.
//     keepStateOnDisable keeps the states instead.
//   - Parameters keep their values while the animator is disabled or its
//     object inactive, even before it was ever created; a trigger stays set
//     until a transition uses it (or ResetTrigger).
//   - An unknown parameter name (or one of another kind) logs a warning once
//     per animator and name, and the call does nothing.
//   - Cross-fades are not interrupted; during one, the current state is the
//     one being left and GetNextStateInfo reports the target.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Handle.h"

namespace engine::anim {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<Animator>& t);

  using StateCallback = std::function<void(Animator&, const AnimatorStateInfo&, int)>;

  Animator();
  ~Animator() override;

  /// Scene field "controller": {"controller": "anim/x.json"}.
  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  /// Replaces the controller: parameters go back to their defaults, layers to
  /// their default states, behaviours added in code are dropped.
  void SetController(std::shared_ptr<AnimatorController> c);

  /// Multiplies the time every state advances by.
  float speed = 1.0f;
  /// Normal follows game time, UnscaledTime real frame time.
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  /// When set, enabling does not reset the layers to their default states.
  bool keepStateOnDisable = false;

  // Parameters by name; safe at any time, also while disabled or inactive.
  void SetBool(const std::string& name, bool v);
  /// Bools and triggers (whether the trigger is set).
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float v);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int v);
  int GetInteger(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool HasParameter(const std::string& name) const;

  // Layers and states.
  int layerCount() const;
  /// "" for a layer out of range.
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(const std::string& name) const;
  float GetLayerWeight(int layer) const;
  /// Layers above 0 blend over the ones below by their weight.
  void SetLayerWeight(int layer, float w);
  /// The state the layer is in (the one being left during a cross-fade).
  /// An empty info (and a warning once) for a layer out of range.
  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  /// The target of the layer's cross-fade; empty when there is none.
  AnimatorStateInfo GetNextStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  /// Switches the layer to a state at a normalised time at its next step
  /// (exit and enter behaviours run there). Unknown state: warning, no change.
  void Play(const std::string& state, int layer = 0, float normalizedTime = 0.0f);

  /// Steps dt seconds now (tests and tools; the world's Animate phase calls it
  /// for every enabled animator on an active object).
  void Update(float dt);
  /// Finds the animated objects and components again (after re-parenting).
  void Rebind() { bindDirty_ = true; }

  /// Attaches a behaviour of type T to a state; null (with a warning) for an
  /// unknown state. It lives as long as the controller stays.
  template <class T>
  T* AddStateBehaviour(const std::string& state, int layer = 0) {
    auto b = std::make_shared<T>();
    T* raw = b.get();
    return AttachBehaviour(state, layer, std::move(b)) ? raw : nullptr;
  }
  /// Calls cb when the state is left (see StateBehaviour::OnStateExit); false for an unknown state.
  bool AddStateExitCallback(const std::string& state, StateCallback cb, int layer = 0);
  /// Calls cb when the state is entered.
  bool AddStateEnterCallback(const std::string& state, StateCallback cb, int layer = 0);
  /// The first behaviour of type T on any state, or null.
  template <class T>
  T* GetBehaviour() const {
    EnsureRuntime();
    for (auto& list : behaviours_)
      for (auto& b : list)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct ParamValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerRun {
    int state = 0;
    float time = 0, prevTime = 0;  // clip seconds in the state
    int next = -1;
    float nextTime = 0;
    float transElapsed = 0, transDuration = 0;
    bool entered = false;
    float weight = 1;
    int pendingPlay = -1;
    float pendingTime = 0;
    // The state left in this step and its time then: written once more, under
    // the new state, so that a clip that ran to its end leaves its end pose.
    int left = -1;
    float leftTime = 0;
  };
  struct BoundSlot {
    Handle<GameObject> object;
    Handle<Component> component;
    bool bound = false;
    // The Euler angles last written, used as the base for unanimated channels
    // while the rotation is still the one written (reading angles back from a
    // rotation may give another, equivalent, set).
    bool haveEuler = false;
    Vector3 lastEuler;
    Quaternion lastRotation;
  };
  struct SlotValue {
    float v[4] = {0, 0, 0, 0};
    uint8_t mask = 0;
  };

  void EnsureRuntime() const;
  void ResetStates() const;
  ParamValue* Param(const std::string& name, ParameterType want, const char* op) const;
  void WarnOnce(const std::string& text) const;
  /// Warns the first time key comes up on this animator.
  void WarnOnce(const std::string& key, const std::string& text) const;
  std::string Who() const;
  bool AttachBehaviour(const std::string& state, int layer, std::shared_ptr<StateBehaviour> b);

  bool StepLayer(size_t li, float dt);
  const StateTransition* ChooseTransition(size_t li) const;
  bool Holds(size_t li, const StateTransition& t, const LayerRun& l) const;
  bool Fire(bool enter, size_t li, int state, float time);
  AnimatorStateInfo Info(size_t li, int state, float time) const;

  void Bind();
  void WriteProperties();
  void SampleState(size_t li, int state, float time, float blend, bool second);
  bool ReadCurrent(size_t slot, float out[4]) const;
  void Apply(size_t slot, const SlotValue& v);

  std::shared_ptr<AnimatorController> controller_;
  // Built lazily from the controller (also from const calls made before the
  // animator was ever created); runtimeFor_ tells which controller it is for.
  mutable const AnimatorController* runtimeFor_ = nullptr;
  mutable uint64_t runtimeGen_ = 0;
  mutable std::vector<ParamValue> params_;
  mutable std::vector<LayerRun> layers_;
  mutable std::vector<std::vector<std::shared_ptr<StateBehaviour>>> behaviours_;
  mutable std::set<std::string> warned_;
  bool bindDirty_ = true;
  std::vector<BoundSlot> slots_;
  std::vector<SlotValue> layerBuf_, final_;
  std::vector<int> layerTouched_, finalTouched_;
};

}  // namespace engine::anim

namespace engine {
template <>
struct EnumNames<anim::AnimatorUpdateMode> {
  static constexpr std::pair<const char*, anim::AnimatorUpdateMode> kNames[] = {
      {"Normal", anim::AnimatorUpdateMode::Normal}, {"UnscaledTime", anim::AnimatorUpdateMode::UnscaledTime}};
};
}  // namespace engine
