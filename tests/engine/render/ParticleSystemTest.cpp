// Particle systems as state: playing follows game time, stop and pause,
// children, activation, the renderer's sorting, and scene files.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;
using namespace engine::render;
using namespace engine::test;

namespace {

class Particles : public RenderWorld {
 protected:
  /// A system made while its object is inactive, set up, then switched on (plays on awake).
  ParticleSystem* Make(const std::string& name, bool loop, float duration, float lifetime,
                       Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    // Activation is what starts a system that plays on awake, so the settings must be in place
    // first. On an active object it would start with the default duration and lifetime.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = loop;
    ps->main.duration = duration;
    ps->main.startLifetime = lifetime;
    go->SetActive(true);
    return ps;
  }
};

TEST_F(Particles, AOneShotSystemPlaysUntilItsLastParticlesHaveDied) {
  // Emission ends at 1.0 s and the last particles live 0.5 s longer, so the system finishes at 1.5
  // s. The checks at 0.5, 1.2 and 1.6 s fall on either side of both moments.
  ParticleSystem* ps = Make("Burst", false, 1.0f, 0.5f);
  EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
  Seconds(0.5f);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);
  Seconds(0.7f);  // 1.2 s: done emitting, particles still out
  EXPECT_FALSE(ps->isEmitting());
  // A system that runs out by itself still counts as playing while particles are left, unlike one
  // ended by Stop.
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped());
  Seconds(0.4f);  // 1.6 s
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  EXPECT_TRUE(ps->isPlaying()) << "a finished system plays again from the start";
  EXPECT_EQ(ps->time(), 0.0f);
}

TEST_F(Particles, StopEndsPlayingAtOnceAndTheParticlesOutDieOnTheirOwn) {
  ParticleSystem* ps = Make("Smoke", true, 1.0f, 0.5f);
  // Three full durations, so a system that didn't loop would have finished.
  Seconds(3.0f);
  EXPECT_TRUE(ps->isPlaying()) << "a looping system plays until stopped";
  ps->Stop();
  // Between Stop and the death of the last particle the system is neither playing nor stopped, so
  // one state can't be taken as the opposite of the other.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isStopped());
  // Just longer than the 0.5 s lifetime, so even a particle emitted right before Stop is gone.
  Seconds(0.6f);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  // Clearing removes the remaining particles, so the system is stopped without any time passing.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, PauseHoldsTheSystemsTime) {
  ParticleSystem* ps = Make("Sparks", false, 2.0f, 1.0f);
  Seconds(0.5f);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  EXPECT_FALSE(ps->isPlaying());
  // Longer than the 3 s the system could last (2 s of emission and 1 s of lifetime), so a pause
  // that leaked time would show.
  Seconds(5.0f);
  EXPECT_NEAR(ps->time(), 0.5f, 1e-3f);
  // Play after a pause goes on from the held time, 0.5 + 1.0 = 1.5 s, whereas a finished system
  // starts again at 0.
  ps->Play();
  Seconds(1.0f);
  EXPECT_NEAR(ps->time(), 1.5f, 1e-3f);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Particles, SimulationSpeedScalesHowLongItPlays) {
  ParticleSystem* ps = Make("Fast", false, 1.0f, 1.0f);
  // Make has already started the system at normal speed, so it is emptied before the speed
  // changes.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->main.simulationSpeed = 2.0f;
  ps->Play();
  // At double speed the 2 s of emission and lifetime take 1 s of game time: 0.9 s is 1.8 s for the
  // system, and 1.1 s is 2.2 s.
  Seconds(0.9f);
  EXPECT_TRUE(ps->isPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, ChildrenPlayAndStopWithTheirParent) {
  ParticleSystem* parent = Make("Fire", true, 1.0f, 1.0f);
  ParticleSystem* child = Make("Embers", true, 1.0f, 1.0f, parent->transform());
  // The child started on its own when it was activated; stopping with children has to reach it
  // too.
  parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child->isPlaying());
  // False leaves the children out. The plain Play below includes them, even though the parent is
  // already playing by then.
  parent->Play(false);
  EXPECT_FALSE(child->isPlaying());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
}

TEST_F(Particles, DeactivatingClearsAndActivatingPlaysOnAwakeAgain) {
  ParticleSystem* ps = Make("Glow", false, 1.0f, 0.1f);
  // The system lasts 1.1 s, so it has finished before the object is switched off.
  Seconds(2.0f);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject()->SetActive(false);
  EXPECT_TRUE(ps->isStopped());
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  // The setting takes effect at the next activation, hence the switch off and on again.
  ps->main.playOnAwake = false;
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, TheRendererCarriesTheSorting) {
  ParticleSystem* ps = Make("Trail", true, 1.0f, 1.0f);
  ParticleSystemRenderer* r = ps->renderer();
  ASSERT_TRUE(r);
  EXPECT_EQ(ps->renderer(), r) << "added once when missing";
  r->SetSortingLayerName("FrontForeground");
  r->SetSortingOrder(1);
  // Looks the component up independently, to show that renderer() returned the one attached to the
  // object.
  EXPECT_EQ(ps->GetComponent<ParticleSystemRenderer>()->sortingLayerName(), "FrontForeground");
  EXPECT_EQ(ps->GetComponent<ParticleSystemRenderer>()->sortingOrder(), 1);
}

TEST_F(Particles, SceneFilesSetTheMainSettings) {
  ASSERT_TRUE(LoadText("ps.json", R"({"objects": [{"id": 1, "name": "Puff", "components": [
      {"type": "ParticleSystem", "fields": {"main": {"duration": 2, "loop": false, "startSize": 0.3,
       "startColor": [1, 0.5, 0], "playOnAwake": false}, "emissionRate": 40}},
      {"type": "ParticleSystemRenderer", "fields": {"renderMode": "Stretch", "sortingOrder": 2}}]}]})"));
  auto* ps = GameObject::Find("Puff")->GetComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(ps->main.duration, 2.0f);
  EXPECT_FALSE(ps->main.loop);
  EXPECT_FLOAT_EQ(ps->main.startSize, 0.3f);
  // The file gives three colour numbers; alpha is filled in as 1.
  EXPECT_EQ(ps->main.startColor, Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(ps->main.startLifetime, 5.0f) << "settings left out keep their defaults";
  EXPECT_FLOAT_EQ(ps->emissionRate, 40.0f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->renderer()->renderMode, ParticleSystemRenderMode::Stretch);
  EXPECT_EQ(ps->renderer()->sortingOrder(), 2);
  // An unknown key fails the load instead of being ignored, and is logged once with the object,
  // component, field and key named.
  EXPECT_FALSE(LoadText("ps_bad.json", R"({"objects": [{"id": 2, "name": "Bad", "components": [
      {"type": "ParticleSystem", "fields": {"main": {"size": 1}}}]}]})"));
  EXPECT_EQ(
      log->Count(LogLevel::Error, "object 2 \"Bad\": component ParticleSystem: field main: \"size\": unknown setting"),
      1);
}

}  // namespace
