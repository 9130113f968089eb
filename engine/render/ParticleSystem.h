#pragma once
// A particle system's state: its main settings, whether it plays, and its
// renderer's sorting. The null back end simulates no particles; whether the
// system is playing follows game time (scaled), so it reads the same with
// any back end:
//   - Play starts (or resumes) it; a looping system plays until stopped;
//     one that does not loop stops playing startDelay + duration +
//     startLifetime after it started (its last particles have died).
//   - Stop ends playing at once; isStopped turns true when the particles
//     already out have died (at once with StopEmittingAndClear).
//   - Deactivating the object clears it; playOnAwake plays it again on enable.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine::render {

/// The main settings, the "main" field of a particle system in scene files:
/// {"duration": 5, "loop": true, "startDelay": 0, "startLifetime": 5, "startSpeed": 5,
///  "startSize": 1, "startColor": [1, 1, 1, 1], "gravityModifier": 0, "simulationSpeed": 1,
///  "playOnAwake": true, "maxParticles": 1000} (every key optional).
struct ParticleMainModule {
  float duration = 5.0f;
  bool loop = true;
  float startDelay = 0.0f;
  float startLifetime = 5.0f;
  float startSpeed = 5.0f;
  /// The constant start size; a start-size multiplier is this same value.
  float startSize = 1.0f;
  Color startColor = Color::white();
  float gravityModifier = 0.0f;
  float simulationSpeed = 1.0f;
  bool playOnAwake = true;
  int maxParticles = 1000;
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemRenderMode {
  Billboard = 0,
  Stretch = 1,
  HorizontalBillboard = 2,
  VerticalBillboard = 3,
  Mesh = 4
};

/// The renderer of a particle system (same object): materials and sorting.
class ParticleSystemRenderer : public Renderer {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<ParticleSystemRenderer>& t);

  ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;
};

class ParticleSystem : public Component {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(TypeBuilder<ParticleSystem>& t);

  ParticleMainModule main;
  /// Particles per second while emitting.
  float emissionRate = 10.0f;

  /// Starts or resumes; with children, every particle system below it too.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior b = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  /// Removes the particles out (a stopped system then reads stopped at once).
  void Clear(bool withChildren = true);

  bool isPlaying() const;
  bool isEmitting() const;
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const;
  /// Seconds into the current cycle (0 when stopped).
  float time() const;

  /// The ParticleSystemRenderer on the same object; one is added when missing.
  ParticleSystemRenderer* renderer();

 public:
  /// Plays when playOnAwake is set.
  void OnEnable() override;
  /// Stops and clears.
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void ForEach(bool withChildren, F&& f);
  double Elapsed() const;
  bool Finished() const;

  State state_ = State::Stopped;
  double startedAt_ = 0;        // game time when the current run of playing began
  double elapsedBefore_ = 0;    // simulated seconds before that run (pauses)
  double particlesDieAt_ = -1;  // game time when particles out after a stop are gone
};

}  // namespace engine::render

namespace engine {
template <>
struct FieldCodec<render::ParticleMainModule> : PlainCopy<render::ParticleMainModule> {
  static bool Load(const Json& j, render::ParticleMainModule& v, LoadContext& c);
  static void Save(const render::ParticleMainModule& v, Json& out);
};
template <>
struct EnumNames<render::ParticleSystemRenderMode> {
  static constexpr std::pair<const char*, render::ParticleSystemRenderMode> kNames[] = {
      {"Billboard", render::ParticleSystemRenderMode::Billboard},
      {"Stretch", render::ParticleSystemRenderMode::Stretch},
      {"HorizontalBillboard", render::ParticleSystemRenderMode::HorizontalBillboard},
      {"VerticalBillboard", render::ParticleSystemRenderMode::VerticalBillboard},
      {"Mesh", render::ParticleSystemRenderMode::Mesh}};
};
}  // namespace engine
