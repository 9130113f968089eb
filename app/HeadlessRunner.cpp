#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdlib>

#include "app/Modules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Timeline.h"
#include "engine/core/World.h"

namespace stackfall {

std::string HelpText() {
  return "stackfall: the game, run headless.\n"
         "\n"
         "Usage: stackfall [options]\n"
         "  --frames N        run N frames (default: --seconds 10)\n"
         "  --seconds S       run S seconds of frame time\n"
         "  --dt SECONDS      fixed frame time (default 1/72 s, the standalone headsets' rate)\n"
         "  --seed N          seed of the random source (default 1)\n"
         "  --scene INDEX     build index to start from (default 0, the boot scene)\n"
         "  --timeline FILE   replay scripted input from FILE (format: docs/engine/core.md)\n"
         "  --report FILE     write the final state report (JSON) to FILE instead of stdout\n"
         "  --quiet           do not echo log lines on stderr\n"
         "  --help            this text\n";
}

bool ParseArgs(int argc, char** argv, RunOptions& o, std::string& out, bool& help) {
  help = false;
  out.clear();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&](const char* what) -> const char* {
      if (i + 1 >= argc) {
        out = a + " needs " + what;
        return nullptr;
      }
      return argv[++i];
    };
    auto number = [&](const char* what, double& v) {
      const char* s = next(what);
      if (!s) return false;
      char* end = nullptr;
      v = std::strtod(s, &end);
      if (!end || *end || !std::isfinite(v)) {
        out = a + ": not a number: " + s;
        return false;
      }
      return true;
    };
    double v = 0;
    if (a == "--help" || a == "-h") {
      help = true;
      out = HelpText();
      return true;
    } else if (a == "--frames") {
      if (!number("a frame count", v) || v < 0) return out.empty() ? (out = "--frames must be 0 or more", false) : false;
      o.frames = static_cast<int>(v);
    } else if (a == "--seconds") {
      if (!number("seconds", v) || v < 0) return out.empty() ? (out = "--seconds must be 0 or more", false) : false;
      o.seconds = static_cast<float>(v);
    } else if (a == "--dt") {
      if (!number("seconds", v) || v <= 0 || v > 1) return out.empty() ? (out = "--dt must be in (0, 1]", false) : false;
      o.dt = static_cast<float>(v);
    } else if (a == "--seed") {
      if (!number("a number", v)) return false;
      o.seed = static_cast<unsigned>(v);
    } else if (a == "--scene") {
      if (!number("a build index", v)) return false;
      o.scene = static_cast<int>(v);
    } else if (a == "--timeline") {
      const char* s = next("a file");
      if (!s) return false;
      o.timeline = s;
    } else if (a == "--report") {
      const char* s = next("a file");
      if (!s) return false;
      o.report = s;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else {
      out = "unknown option " + a + " (try --help)";
      return false;
    }
  }
  return true;
}

int RunHeadless(const RunOptions& o, nlohmann::json& report) {
  using namespace engine;
  Log::SetEcho(!o.quiet);
  RegisterModules();
  World world;
  Application::SetHeadless(true);
  Random::Seed(o.seed);
  int rc = 0;
  if (!o.timeline.empty()) {
    std::string err;
    if (!world.GetSubsystem<Timeline>().Load(o.timeline, err)) {
      Log::Error(err);
      report = {{"error", err}};
      return 2;
    }
  }
  if (!SceneManager::LoadScene(o.scene, LoadSceneMode::Single)) {
    report = {{"error", "the start scene did not load (see the log)"}};
    return 3;
  }
  int frames = o.frames >= 0 ? o.frames : static_cast<int>(std::ceil(o.seconds / o.dt - 1e-4));
  world.RunFrames(frames, o.dt);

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
  return rc;
}

}  // namespace stackfall
