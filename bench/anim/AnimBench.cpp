// 1,000 animators, each playing a two-state controller (a looping idle that
// bobs the object, and a one-shot wave that turns and scales it, entered on
// a trigger and left at its exit time), stepped through whole world frames
// for 1,000 frames. About one animator in 90 gets the trigger each frame, so
// transitions, trigger consumption and state-exit callbacks are part of the
// figure. Prints microseconds per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;
using namespace engine::anim;

namespace {

constexpr int kAnimators = 1000;
constexpr int kFrames = 1000;
constexpr float kFrame = 1.0f / 72.0f;

std::shared_ptr<AnimationClip> Clip(std::initializer_list<std::pair<const char*, AnimationCurve>> curves) {
  auto clip = std::make_shared<AnimationClip>();
  std::string err;
  for (const auto& [property, curve] : curves) clip->AddCurve("", "", property, curve, err);
  return clip;
}

std::shared_ptr<AnimatorController> TwoStateController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "bench";
  c->parameters.push_back({"Wave", ParameterType::Trigger});
  AnimatorLayer layer;
  layer.name = "Base Layer";
  AnimatorState idle;
  idle.name = "Idle";
  idle.loop = true;
  idle.clip = Clip({{"localPosition.y", AnimationCurve({{0, 0, 0, 0}, {0.5f, 0.2f, 0, 0}, {1, 0, 0, 0}})}});
  AnimatorState wave;
  wave.name = "Wave";
  wave.clip = Clip({{"localEulerAngles.z", AnimationCurve::EaseInOut(0, 0, 0.75f, 90)},
                    {"localScale.x", AnimationCurve::Linear(0, 1, 0.75f, 1.5f)},
                    {"localScale.y", AnimationCurve::Linear(0, 1, 0.75f, 1.5f)}});
  layer.states = {idle, wave};
  StateTransition toWave;
  toWave.from = 0;
  toWave.to = 1;
  toWave.conditions = {{0, ConditionMode::If, 0}};
  toWave.duration = 0.1f;
  StateTransition back;
  back.from = 1;
  back.to = 0;
  back.hasExitTime = true;
  back.exitTime = 1.0f;
  layer.transitions = {toWave, back};
  c->layers.push_back(layer);
  c->Finish();
  return c;
}

// 1,000 animated figures on a grid; each counts its exits from the wave state into exits.
std::vector<Animator*> MakeAnimators(const std::shared_ptr<AnimatorController>& controller, int* exits) {
  std::vector<Animator*> animators;
  for (int i = 0; i < kAnimators; ++i) {
    GameObject* go = GameObject::Create("Figure");
    go->transform()->SetPosition({static_cast<float>(i % 40), 0, static_cast<float>(i / 40)});
    auto* a = go->AddComponent<Animator>();
    a->SetController(controller);
    if (exits) a->AddStateExitCallback("Wave", [exits](Animator&, const AnimatorStateInfo&, int) { ++*exits; });
    animators.push_back(a);
  }
  return animators;
}

// Steps kFrames frames, triggering about one animator in 90 each frame; microseconds per frame.
double TimedFrames(World& w, const std::vector<Animator*>& animators) {
  auto t0 = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) {
    for (int i = (f * 7) % 90; i < kAnimators; i += 90) animators[static_cast<size_t>(i)]->SetTrigger("Wave");
    w.Step(kFrame);
  }
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kFrames;
}

void BM_Animators(benchmark::State& state) {
  RegisterAnimTypes();
  Log::SetEcho(false);
  World w;
  auto controller = TwoStateController();
  int exits = 0;
  std::vector<Animator*> animators = MakeAnimators(controller, &exits);
  w.Step(kFrame);
  for (auto _ : state) {
    exits = 0;
    double perFrame = TimedFrames(w, animators);
    state.counters["us_per_frame"] = perFrame;
    state.counters["state_exits"] = exits;
    if (exits == 0) state.SkipWithError("no animator left its wave state");
    std::printf("bench_anim: %d animators (two-state controllers), %d frames: %.2f us per frame\n", kAnimators, kFrames,
                perFrame);
  }
}
BENCHMARK(BM_Animators)->Iterations(1)->Unit(benchmark::kMillisecond);

// The presentation figure: the same 1,000 animators and 200 playing, positioned
// sources in one world, on the sound device the engine opens by itself.
void BM_AnimatorsAndSources(benchmark::State& state) {
  RegisterAnimTypes();
  RegisterAudioTypes();
  Log::SetEcho(false);
  World w;
  auto controller = TwoStateController();
  std::vector<Animator*> animators = MakeAnimators(controller, nullptr);
  GameObject::Create("Head")->AddComponent<AudioListener>();
  std::vector<int16_t> samples(88200);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(12000 * std::sin(0.0627 * static_cast<double>(i)));
  auto clip = AudioClip::FromSamples("tone", 1, 44100, std::move(samples));
  for (int i = 0; i < 200; ++i) {
    GameObject* go = GameObject::Create("Speaker");
    go->transform()->SetPosition({static_cast<float>(i % 20) - 10.0f, 1.0f, static_cast<float>(i / 20) * 3.0f});
    auto* src = go->AddComponent<AudioSource>();
    src->clip = clip;
    src->loop = true;
    src->spatialBlend = 1.0f;
    src->Play();
  }
  w.Step(kFrame);
  for (auto _ : state) {
    double perFrame = TimedFrames(w, animators);
    state.counters["us_per_frame"] = perFrame;
    std::printf("bench_anim: %d animators and 200 playing sources, %d frames: %.2f us per frame\n", kAnimators, kFrames,
                perFrame);
  }
}
BENCHMARK(BM_AnimatorsAndSources)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
