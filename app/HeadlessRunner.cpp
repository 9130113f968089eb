#include "app/HeadlessRunner.h"

#include <cmath>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/FrameDriver.h"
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
  // The marks the run reached (the game's moments scripted input counts from)
  // and the events still waiting, so a scenario can count from them too.
  if (Timeline* tl = world.FindSubsystem<Timeline>()) {
    nlohmann::json marks = nlohmann::json::object();
    for (const auto& [name, m] : tl->marks()) marks[name] = {{"t", m.t}, {"frame", m.frame}};
    report["timeline"] = {{"marks", marks}, {"pending", tl->pendingCount()}};
  }
  AddModulesToReport(report);
}

void FillDrawingReport(const engine::gl::GlRenderBackend* b, const Screenshots& shots, nlohmann::json& report) {
  report["renderer"] = b ? b->name() : "null";
  report["screenshots"] = shots.written();
  if (b) {
    report["drawCalls"] = b->stats().drawCalls;
    report["triangles"] = b->stats().triangles;
  }
}

}  // namespace

std::string ReportText(const nlohmann::json& report) {
  return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

int RunHeadless(const RunOptions& o, nlohmann::json& report, FrameDriver* driver) {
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
  if (driver && !driver->Attach(world)) driver = nullptr;
  // The driver lets go of the world before it goes, on every way out.
  struct DetachAtEnd {
    FrameDriver* d;
    ~DetachAtEnd() {
      if (d) d->Detach();
    }
  } detachAtEnd{driver};
  Application::SetHeadless(driver == nullptr);
  Random::Seed(o.seed);
  if (!o.platform.empty()) SelectPlatform(o.platform);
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
  // A scene that loads but cannot be played from (the game scene without the boot
  // scene's rig) is refused before the run, not reported as a clean one.
  if (std::string why = StartSceneProblem(); !why.empty()) {
    why = "--scene " + std::to_string(o.scene) + ": " + why;
    Log::Error(why);
    report = {{"error", why}};
    return kExitSceneFailed;
  }
  int frames = o.FrameBudget();
  // Pictures: every frame is drawn off-screen (particles advance as frames are
  // drawn), and without a length the run ends with the last picture.
  std::unique_ptr<OffscreenRenderer> renderer;
  std::vector<float> times = o.at;
  if (times.empty()) times.push_back(float(frames) * o.dt);
  Screenshots shots(o.screenshot, times);
  // A window draws with its own context; pictures without one draw off-screen.
  if (!o.screenshot.empty() && !driver) renderer = std::make_unique<OffscreenRenderer>(world);
  gl::GlRenderBackend* drawer = driver ? driver->backend() : renderer ? renderer->backend() : nullptr;
  bool shooting = drawer && !o.screenshot.empty();
  if (shooting && !o.lengthGiven) frames = static_cast<int>(std::ceil(shots.lastTime() / o.dt - 1e-4));
  bool openEnded = driver && driver->openEnded() && !o.lengthGiven;
  int rc = kExitOk;
  // One frame at a time so that the trace sees the world between frames.
  for (int i = 0;
       (openEnded || i < frames || (shooting && !o.lengthGiven && !shots.done())) && !Application::QuitRequested();
       ++i) {
    if (driver && !driver->BeforeFrame()) break;
    world.Step(o.dt);
    ObserveModulesFrame();
    if (driver) driver->AfterFrame();
    if (trace.isOpen() && Time::FrameCount() % o.traceEvery == 0 && !trace.Write(TraceLine(world, watches))) break;
    if (shooting && !shots.AfterFrame(Time::TimeSinceStart(), *drawer, err)) {
      Log::Error(err);
      rc = kExitWriteFailed;
      break;
    }
  }
  FillReport(world, report);
  if (renderer || driver) {
    for (const std::string& f : shots.written()) std::cerr << "stackfall: wrote " << f << " (the centre eye)\n";
    FillDrawingReport(drawer, shots, report);
  }
  if (driver) driver->Report(report);
  // The game gave up (its game scene did not load): the run failed, whatever came after.
  if (rc == kExitOk && !Application::failure().empty()) {
    err = Application::failure();
    rc = kExitGameFailed;
  }
  std::string traceErr;
  if (!trace.Close(traceErr)) {
    Log::Error(traceErr);
    if (rc == kExitOk) {
      err = traceErr;
      rc = kExitWriteFailed;
    }
  }
  if (rc != kExitOk) report["error"] = err;
  return rc;
}

}  // namespace stackfall
