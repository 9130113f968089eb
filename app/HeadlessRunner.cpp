#include "app/HeadlessRunner.h"

#include "app/Modules.h"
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
  const int frames = o.FrameBudget();
  // One frame at a time so that the trace sees the world between frames.
  for (int i = 0; i < frames && !Application::QuitRequested(); ++i) {
    world.Step(o.dt);
    if (trace.isOpen() && Time::FrameCount() % o.traceEvery == 0 && !trace.Write(TraceLine(world, watches))) break;
  }
  FillReport(world, report);
  if (!trace.Close(err)) {
    Log::Error(err);
    report["error"] = err;
    return kExitWriteFailed;
  }
  return kExitOk;
}

}  // namespace stackfall
