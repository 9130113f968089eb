// 200 playing, positioned, looping sources heard by a listener that turns
// every frame (so every voice's gain and direction change), stepped for 1,000
// frames on each back end. Prints microseconds per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

constexpr int kSources = 200;
constexpr int kFrames = 1000;
constexpr float kFrame = 1.0f / 72.0f;

// A mono sine of about 440 Hz: 0.0627 radians per sample times 44100 samples, divided by two pi.
// Two seconds make 88,200 samples, and the peak of 12000 stays well inside 16 bits.
std::shared_ptr<AudioClip> Tone(double seconds) {
  const int rate = 44100;
  std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(12000 * std::sin(0.0627 * static_cast<double>(i)));
  return AudioClip::FromSamples("tone", 1, rate, std::move(s));
}

void BM_PlayingSources(benchmark::State& state) {
  // The benchmark argument carries the back end kind as an integer, cast back here.
  auto kind = static_cast<AudioBackendKind>(state.range(0));
  RegisterAudioTypes();
  Log::SetEcho(false);
  World w;
  AudioSubsystem& audio = w.GetSubsystem<AudioSubsystem>();
  // Chosen before any source exists, so every voice starts on the back end being measured.
  audio.OpenBackend(kind);
  state.SetLabel(audio.backend().description());
  Transform* head = GameObject::Create("Head")->transform();
  head->gameObject()->AddComponent<AudioListener>();
  auto clip = Tone(2.0);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < kSources; ++i) {
    GameObject* go = GameObject::Create("Speaker");
    // Rows of 20 along x, ten rows along z, 3 apart. Source 45 lands at x = -5, z = -9.
    go->transform()->SetPosition({static_cast<float>(i % 20) - 10.0f, 1.0f, static_cast<float>(i / 20) * 3.0f - 15.0f});
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->spatialBlend = 1.0f;
    s->minDistance = 1.0f;
    s->maxDistance = 100.0f;
    // Each source gets its own pitch, from 0.8 up to 1.198, so the voices don't advance through
    // the shared clip in step.
    s->pitch = 0.8f + 0.002f * static_cast<float>(i);
    s->Play();
    sources.push_back(s);
  }
  // The first step after creation stays outside the timed frames.
  w.Step(kFrame);
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFrames; ++f) {
      // Half a degree per frame, so 1,000 frames turn the head 500 degrees, more than once round.
      head->SetRotation(Quaternion::Euler(0, static_cast<float>(f) * 0.5f, 0));
      w.Step(kFrame);
    }
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    state.counters["us_per_frame"] = us / kFrames;
    // All sources loop, so a lower count means the figure covered less work than it claims; the
    // run is then marked as an error.
    if (audio.playingVoices() != kSources) state.SkipWithError("a source stopped playing");
    std::printf("%d playing sources, %d frames, %s: %.2f us per frame\n", kSources, kFrames,
                audio.backend().description().c_str(), us / kFrames);
  }
}
// One iteration per back end is enough, as the body already steps 1,000 frames and averages over
// them.
BENCHMARK(BM_PlayingSources)
    ->ArgName("backend")
    ->Arg(static_cast<int>(AudioBackendKind::Null))
    ->Arg(static_cast<int>(AudioBackendKind::Loopback))
    ->Arg(static_cast<int>(AudioBackendKind::Device))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
