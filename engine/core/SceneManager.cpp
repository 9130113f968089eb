/*
 * Turns a scene's JSON file into live objects in the current world, either within one call or in
 * budgeted slices. Both routes build into a Scene the world does not own yet and meet in Finish,
 * which hands it over, activates its objects and announces it. Pending loads wait in a queue kept
 * by the World, and StepLoads works on the front one until it succeeds or fails. A failed build is
 * aborted before Finish, so the scenes already loaded stay as they were.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/World.h"

namespace engine {
namespace {
Static<ThreadPriority> g_priority{ThreadPriority::Normal};
Event<Scene*, LoadSceneMode>& LoadedEvent() {
  static Event<Scene*, LoadSceneMode> e;
  // Runs once, on the first call, so listeners are dropped at each later world reset while the
  // event object itself lives on.
  static bool registered = (StaticRegistry::Add([] { e.Clear(); }), true);
  (void)registered;
  return e;
}
// The folder is cut off before the dot is searched, so a dot in a folder name does no harm:
// "a.b/Level.1.json" gives "Level.1" and "a.b/Main" gives "Main".
std::string SceneName(const std::string& path) {
  auto slash = path.find_last_of('/');
  std::string n = slash == std::string::npos ? path : path.substr(slash + 1);
  auto dot = n.find_last_of('.');
  return dot == std::string::npos ? n : n.substr(0, dot);
}
// Logs a bad index itself and leaves path untouched, so callers only have to return or record the
// failure.
bool PathFor(int buildIndex, std::string& path) {
  auto& scenes = ProjectSettings::Get().buildScenes;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
    // Without settings there is no build list to count: say why instead.
    const std::string& why = ProjectSettings::LoadError();
    Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is not in the build list (" +
               (why.empty() ? std::to_string(scenes.size()) + " scenes in project.json"
                            : "the project settings did not load: " + why) +
               ")");
    return false;
  }
  path = Assets::FullPath(scenes[buildIndex]);
  return true;
}
}  // namespace

AsyncOperation::~AsyncOperation() = default;

float AsyncOperation::progress() const {
  if (done_) return 1.0f;
  // Building fills only the first 0.9: a build half way reports 0.45. The value 1 comes from
  // done_, which a failed load sets too.
  return build_ ? 0.9f * build_->progress() : 0.0f;
}

void SceneManager::AbortUnfinishedLoads() {
  // A run that ends while a scene loads in the background still holds the
  // objects that load has built: they belong to no scene yet, so the world's
  // own teardown would not reach them.
  for (auto& op : World::Current().asyncLoads()) {
    // A queued load that StepLoads has not reached has no build, hence nothing to free.
    if (op->done_ || !op->build_) continue;
    op->build_->Abort();
    op->build_.reset();
  }
}

Event<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return LoadedEvent(); }

Scene* SceneManager::Finish(std::unique_ptr<Scene> scene, SceneBuild& build, LoadSceneMode mode) {
  World& w = World::Current();
  // The new scene is not adopted yet, so this loop cannot unload it.
  if (mode == LoadSceneMode::Single)
    for (Scene* s : w.loadedScenes()) w.UnloadScene(s);
  Scene* s = w.AdoptScene(std::move(scene));
  // Set before Activate, so that created and enabled calls already see the new scene as active. An
  // additive load leaves the active scene alone here.
  if (mode == LoadSceneMode::Single) w.SetActiveScene(s);
  build.Activate();
  LoadedEvent().Raise(s, mode);
  w.NotifyLevelLoaded(s->buildIndex());
  return s;
}

Scene* SceneManager::LoadSceneFile(const std::string& path, LoadSceneMode mode, int buildIndex) {
  std::string err;
  auto doc = SceneBuild::ReadJson(path, err);
  if (!doc) {
    Log::Error("LoadScene: " + err);
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(SceneName(path), buildIndex);
  SceneBuild build(path, doc, scene.get(), nullptr);
  // A budget of about a billion units lets one call run the build to its end; the result is read
  // through failed() below.
  build.Step(1 << 30);
  if (build.failed()) {
    Log::Error("LoadScene: " + build.error());
    build.Abort();
    return nullptr;
  }
  return Finish(std::move(scene), build, mode);
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  std::string path;
  if (!PathFor(buildIndex, path)) return nullptr;
  return LoadSceneFile(path, mode, buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  op->mode_ = mode;
  std::string path;
  if (!PathFor(buildIndex, path)) {
    // The caller gets a finished, failed operation instead of null, and it never enters the queue.
    op->done_ = op->failed_ = true;
    op->error_ = "build index " + std::to_string(buildIndex) + " is not in the build list";
    return op;
  }
  op->path_ = path;
  World::Current().asyncLoads().push_back(op);
  return op;
}

void SceneManager::StepLoads() {
  auto& q = World::Current().asyncLoads();
  if (q.empty()) return;
  // The copy keeps the operation alive after pop_front, even if the caller has dropped its own
  // pointer.
  std::shared_ptr<AsyncOperation> op = q.front();
  if (!op->build_) {
    std::string err;
    // The file is read and parsed whole in the load's first step, outside the unit budget.
    auto doc = SceneBuild::ReadJson(op->path_, err);
    if (!doc) {
      op->done_ = op->failed_ = true;
      op->error_ = err;
      Log::Error("LoadSceneAsync: " + err);
      q.pop_front();
      return;
    }
    op->scene_ = std::make_unique<Scene>(SceneName(op->path_), op->buildIndex_);
    op->build_ = std::make_unique<SceneBuild>(op->path_, doc, op->scene_.get(), nullptr);
  }
  if (!op->build_->Step(BudgetFor(g_priority))) return;
  // Leaves the queue before Finish runs game code, which may itself queue further loads.
  q.pop_front();
  if (op->build_->failed()) {
    op->failed_ = true;
    op->error_ = op->build_->error();
    Log::Error("LoadSceneAsync: " + op->error_);
    op->build_->Abort();
  } else {
    Finish(std::move(op->scene_), *op->build_, op->mode_);
  }
  // Set after Finish, so isDone() is still false inside created calls and sceneLoaded listeners.
  op->done_ = true;
  op->build_.reset();
}

Scene* SceneManager::GetActiveScene() { return World::Current().activeScene(); }
int SceneManager::activeSceneBuildIndex() {
  Scene* s = GetActiveScene();
  return s ? s->buildIndex() : -1;
}
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(ProjectSettings::Get().buildScenes.size()); }
ThreadPriority SceneManager::backgroundLoadingPriority() { return g_priority; }
void SceneManager::SetBackgroundLoadingPriority(ThreadPriority p) { g_priority = p; }

// StepLoads asks on each call, so a changed priority affects a load already under way. At Normal,
// 1200 units need at least three steps.
int SceneManager::BudgetFor(ThreadPriority p) {
  switch (p) {
    case ThreadPriority::Low:
      return 100;
    case ThreadPriority::BelowNormal:
      return 200;
    case ThreadPriority::Normal:
      return 500;
    case ThreadPriority::High:
      return 2500;
  }
  return 500;
}

}  // namespace engine
