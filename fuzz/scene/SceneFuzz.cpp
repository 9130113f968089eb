// Scene files: loaded at once and asynchronously into a fresh world. A load
// either succeeds or logs an error naming the file and leaves no object behind.
#include <memory>

#include "app/Modules.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "fuzz/support/FuzzInput.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 72.0f;

// Expects before to be counted in the same world ahead of the load. Objects already marked
// destroyed are not counted, so a failed load may leave its cleanup to deferred destruction.
void CheckFailure(const LogCapture& log, const std::string& path, size_t before) {
  FUZZ_CHECK(fuzz::LiveObjects() == before, "a failed load left objects in the world");
  FUZZ_CHECK(log.Count(LogLevel::Error, path) > 0, "the error does not name " + path);
}

void LoadAtOnce(const std::string& path) {
  World world;
  LogCapture log;
  size_t before = fuzz::LiveObjects();
  if (!SceneManager::LoadSceneFile(path, LoadSceneMode::Additive, -1)) CheckFailure(log, path, before);
  // Runs after a failed load as well, so the world must still step afterwards.
  world.RunFrames(2, kFrame);
}

void LoadInFrames(const std::string& path) {
  ProjectSettings settings = ProjectSettings::Get();
  // The asynchronous load takes a build index, so the scratch file becomes the only build scene,
  // at index 0.
  settings.buildScenes = {path};
  ProjectSettings::Set(settings);
  World world;
  LogCapture log;
  size_t before = fuzz::LiveObjects();
  SceneManager::SetBackgroundLoadingPriority(ThreadPriority::Low);
  auto op = SceneManager::LoadSceneAsync(0, LoadSceneMode::Additive);
  // The cap turns a load that hangs into a failed check: 1000 frames of 1/72 s are about 13.9 s of
  // world time.
  for (int frame = 0; frame < 1000 && !op->isDone(); ++frame) world.Step(kFrame);
  FUZZ_CHECK(op->isDone(), "the load never finished");
  if (op->failed()) CheckFailure(log, path, before);
  ProjectSettings::Reload();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A static initializer runs once per process, so later inputs skip the registration.
  static bool ready = (fuzz::QuietLog(), stackfall::RegisterModules(), true);
  (void)ready;
  std::string path = fuzz::WriteScratch("scenes/Fuzz.json", data, size);
  LoadAtOnce(path);
  LoadInFrames(path);
  return 0;
}
