/*
 * Derives a particle system's playback from game time instead of stepping it frame by frame:
 * queries work from the state, the start time and the simulated seconds banked before the current
 * run. Play, Stop and Pause rewrite those values, for one system or, through ForEach, for those
 * below it too. Elapsed is the base on which Finished, isEmitting and time build. The codec at the
 * end reads and writes the main settings as JSON.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine::render {
namespace {
double Now() { return static_cast<double>(Time::TimeSinceStart()); }
}  // namespace

double ParticleSystem::Elapsed() const {
  // Game seconds since the start count scaled by simulationSpeed: 3 s at speed 2 add 6. A paused
  // or stopped system adds nothing.
  double run = state_ == State::Playing ? (Now() - startedAt_) * static_cast<double>(main.simulationSpeed) : 0.0;
  return elapsedBefore_ + run;
}

bool ParticleSystem::Finished() const {
  if (main.loop) return false;
  // With looping off and the other defaults this is 0 + 5 + 5 = 10 simulated seconds.
  return Elapsed() >= static_cast<double>(main.startDelay + main.duration + main.startLifetime);
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ == State::Playing && !ps.Finished()) return;
    // An unfinished pause keeps its banked time; a stopped or finished system starts from 0. This
    // must precede the lines below, as Finished reads state_ and startedAt_.
    if (ps.state_ != State::Paused || ps.Finished()) ps.elapsedBefore_ = 0;
    ps.state_ = State::Playing;
    ps.startedAt_ = Now();
    ps.particlesDieAt_ = -1;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior b) {
  ForEach(withChildren, [b](ParticleSystem& ps) {
    // Read before the state is reset, since Finished depends on it.
    bool hadParticles = ps.state_ != State::Stopped && !ps.Finished();
    ps.state_ = State::Stopped;
    ps.elapsedBefore_ = 0;
    // The lifetime is in simulated seconds, so dividing by the speed gives game time: 5 at speed 2
    // is 2.5 s. The floor of 1e-6 avoids dividing by zero; -1 means there is nothing to wait for.
    ps.particlesDieAt_ =
        hadParticles && b == ParticleSystemStopBehavior::StopEmitting
            ? Now() + static_cast<double>(ps.main.startLifetime / std::max(ps.main.simulationSpeed, 1e-6f))
            : -1;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ != State::Playing) return;
    // Bank the run while state_ is still Playing; after the switch Elapsed would leave it out.
    ps.elapsedBefore_ = ps.Elapsed();
    ps.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  // Ends only the wait after a stop; a playing or paused system keeps its state and time.
  ForEach(withChildren, [](ParticleSystem& ps) { ps.particlesDieAt_ = -1; });
}

bool ParticleSystem::isPlaying() const { return state_ == State::Playing && !Finished(); }

bool ParticleSystem::isEmitting() const {
  if (state_ != State::Playing) return false;
  double e = Elapsed();
  if (e < static_cast<double>(main.startDelay)) return false;
  return main.loop || e < static_cast<double>(main.startDelay + main.duration);
}

bool ParticleSystem::isStopped() const {
  if (state_ == State::Playing) return Finished();
  if (state_ == State::Paused) return false;
  return particlesDieAt_ < 0 || Now() >= particlesDieAt_;
}

float ParticleSystem::time() const {
  if (state_ == State::Stopped) return 0.0f;
  double t = Elapsed() - static_cast<double>(main.startDelay);
  if (t <= 0) return 0.0f;
  double d = static_cast<double>(main.duration);
  // A loop wraps: 12 s into a duration of 5 reads 2. Without looping the time holds at the
  // duration while the last particles live out.
  if (main.loop && d > 0)
    t = std::fmod(t, d);
  else if (t > d)
    t = d;
  return static_cast<float>(t);
}

ParticleSystemRenderer* ParticleSystem::renderer() {
  if (auto* r = GetComponent<ParticleSystemRenderer>()) return r;
  return gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  state_ = State::Stopped;
  elapsedBefore_ = 0;
  particlesDieAt_ = -1;
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Field("main", &ParticleSystem::main).Field("emissionRate", &ParticleSystem::emissionRate);
}

void ParticleSystemRenderer::Reflect(TypeBuilder<ParticleSystemRenderer>& t) {
  t.Base<Renderer>().Field("renderMode", &ParticleSystemRenderer::renderMode);
}

}  // namespace engine::render

namespace engine {

bool FieldCodec<render::ParticleMainModule>::Load(const Json& j, render::ParticleMainModule& v, LoadContext& c) {
  if (!j.is_object()) return c.Fail("expected an object of main settings");
  // Fill a copy so that a failed load leaves v untouched; absent keys keep v's current values.
  render::ParticleMainModule m = v;
  for (auto& [k, x] : j.items()) {
    bool ok = true;
    if (k == "duration")
      ok = FieldCodec<float>::Load(x, m.duration, c);
    else if (k == "loop")
      ok = FieldCodec<bool>::Load(x, m.loop, c);
    else if (k == "startDelay")
      ok = FieldCodec<float>::Load(x, m.startDelay, c);
    else if (k == "startLifetime")
      ok = FieldCodec<float>::Load(x, m.startLifetime, c);
    else if (k == "startSpeed")
      ok = FieldCodec<float>::Load(x, m.startSpeed, c);
    else if (k == "startSize")
      ok = FieldCodec<float>::Load(x, m.startSize, c);
    else if (k == "startColor")
      ok = FieldCodec<Color>::Load(x, m.startColor, c);
    else if (k == "gravityModifier")
      ok = FieldCodec<float>::Load(x, m.gravityModifier, c);
    else if (k == "simulationSpeed")
      ok = FieldCodec<float>::Load(x, m.simulationSpeed, c);
    else if (k == "playOnAwake")
      ok = FieldCodec<bool>::Load(x, m.playOnAwake, c);
    else if (k == "maxParticles")
      ok = FieldCodec<int>::Load(x, m.maxParticles, c);
    else
      ok = c.Fail("unknown setting");
    if (!ok) return c.Fail("\"" + k + "\": " + c.error);
  }
  v = m;
  return true;
}

void FieldCodec<render::ParticleMainModule>::Save(const render::ParticleMainModule& v, Json& out) {
  out = Json{{"duration", v.duration},
             {"loop", v.loop},
             {"startDelay", v.startDelay},
             {"startLifetime", v.startLifetime},
             {"startSpeed", v.startSpeed},
             {"startSize", v.startSize},
             {"gravityModifier", v.gravityModifier},
             {"simulationSpeed", v.simulationSpeed},
             {"playOnAwake", v.playOnAwake},
             {"maxParticles", v.maxParticles}};
  // Must follow the assignment above, which replaces the whole of out.
  FieldCodec<Color>::Save(v.startColor, out["startColor"]);
}

}  // namespace engine
