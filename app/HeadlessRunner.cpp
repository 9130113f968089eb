#include "app/HeadlessRunner.h"

#include <cmath>
#include <iostream>
#include <memory>

#include "app/Modules.h"
#include "app/OffscreenRenderer.h"
#include "app/Screenshots.h"
#include "app/TraceWriter.h"
#include "app/Watch.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Timeline.h"
#include "engine/core/World.h"

namespace stackfall {
namespace {

// Frame and time lead each line; the watched values follow in the order given.
nlohmann::ordered_json TraceLine(engine::World& world, const WatchList& watches) {
  nlohmann::ordered_json line = {{"frame", engine::Time::FrameCount()}, {"time", engine::Time::UnscaledTimeDouble()}};
  nlohmann::json values = watches.Sample(world);
  for (const Watch& w : watches.watches()) line[w.spec] = values[w.spec];
  return line;
}

void FillReport(engine::World& world, nlohmann::json& report) {
  using namespace engine;
  report["frames"] = Time::FrameCount();
  report["time"] = Time::TimeSinceStart();
  report["quitRequested"] = Application::QuitRequested();
  report["activeScene"] = SceneManager::activeSceneBuildIndex();
  nlohmann::json scenes = nlohmann::json::array();
  for (Scene* s : world.loadedScenes())
    scenes.push_back({{"name", s->name()}, {"buildIndex", s->buildIndex()}, {"roots", s->GetRootGameObjects().size()}});
  report["scenes"] = scenes;
  report["keptObjects"] = world.keptScene()->GetRootGameObjects().size();
  report["objects"] = world.allObjects().size();
  report["routines"] = world.runningRoutineCount();
  AddModulesToReport(report);
}

void FillDrawingReport(const OffscreenRenderer& renderer, const Screenshots& shots, nlohmann::json& report) {
  report["renderer"] = renderer.backend() ? renderer.backend()->name() : "null";
  report["screenshots"] = shots.written();
  if (renderer.backend()) {
    report["drawCalls"] = renderer.backend()->stats().drawCalls;
    report["triangles"] = renderer.backend()->stats().triangles;
  }
}

}  // namespace

std::string ReportText(const nlohmann::json& report) {
  return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

int RunHeadless(const RunOptions& o, nlohmann::json& report) {
  using namespace engine;
  Log::SetEcho(!o.quiet);
  RegisterModules();
  // Watches are checked before the world exists, so a typo costs no run.
  WatchList watches;
  std::string err;
  if (!watches.Resolve(o.watch, Assets::Root(), err)) {
    Log::Error(err);
    report = {{"error", err}};
    return kExitUsage;
  }
  World world;
  Application::SetHeadless(true);
  Random::Seed(o.seed);
  if (!o.timeline.empty() && !world.GetSubsystem<Timeline>().Load(o.timeline, err)) {
    Log::Error(err);
    report = {{"error", err}};
    return kExitBadInput;
  }
  TraceWriter trace;
  if (!o.trace.empty() && !trace.Open(o.trace, err)) {
    Log::Error(err);
    report = {{"error", err}};
    return kExitWriteFailed;
  }
  if (!SceneManager::LoadScene(o.scene, LoadSceneMode::Single)) {
    report = {{"error", "the start scene did not load (see the log)"}};
    return kExitSceneFailed;
  }
  int frames = o.FrameBudget();
  // Pictures: every frame is drawn off-screen (particles advance as frames are
  // drawn), and without a length the run ends with the last picture.
  std::unique_ptr<OffscreenRenderer> renderer;
  std::vector<float> times = o.at;
  if (times.empty()) times.push_back(float(frames) * o.dt);
  Screenshots shots(o.screenshot, times);
  if (!o.screenshot.empty()) {
    renderer = std::make_unique<OffscreenRenderer>(world);
    if (!o.lengthGiven && renderer->backend()) frames = static_cast<int>(std::ceil(shots.lastTime() / o.dt - 1e-4));
  }
  bool drawing = renderer && renderer->backend();
  int rc = kExitOk;
  // One frame at a time so that the trace sees the world between frames.
  for (int i = 0; (i < frames || (drawing && !o.lengthGiven && !shots.done())) && !Application::QuitRequested(); ++i) {
    world.Step(o.dt);
    if (trace.isOpen() && Time::FrameCount() % o.traceEvery == 0 && !trace.Write(TraceLine(world, watches))) break;
    if (drawing && !shots.AfterFrame(Time::TimeSinceStart(), *renderer->backend(), err)) {
      Log::Error(err);
      rc = kExitWriteFailed;
      break;
    }
  }
  FillReport(world, report);
  if (renderer) {
    for (const std::string& f : shots.written()) std::cerr << "stackfall: wrote " << f << " (the centre eye)\n";
    FillDrawingReport(*renderer, shots, report);
  }
  if (rc != kExitOk) {
    report["error"] = err;
    return rc;
  }
  if (!trace.Close(err)) {
    Log::Error(err);
    report["error"] = err;
    return kExitWriteFailed;
  }
  return kExitOk;
}

}  // namespace stackfall
