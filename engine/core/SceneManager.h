#pragma once
// Scenes by build index (the list in assets/project.json): single or additive,
// at once or asynchronously with a per-frame budget set by the background
// loading priority. Asynchronous work runs in the frame's LoadScenes phase.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Static.h"

namespace engine {

class Scene;
class SceneBuild;

enum class LoadSceneMode { Single, Additive };
enum class ThreadPriority { Low, BelowNormal, Normal, High };

/// An asynchronous load: done flag and progress; failed() with the error logged.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const;
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  int buildIndex() const { return buildIndex_; }
  ~AsyncOperation();

 private:
  friend class SceneManager;
  int buildIndex_ = -1;
  std::string path_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<SceneBuild> build_;
  bool done_ = false, failed_ = false;
  std::string error_;
};

class SceneManager {
 public:
  /// Loads now; created and enabled calls run inside. Null (error logged) on failure.
  static Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static Scene* LoadSceneFile(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single, int buildIndex = -1);
  /// Starts a load that proceeds over frames; queued loads run one after another.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  /// Raised after a loaded scene's created and enabled calls, before its first-frame calls.
  static Event<Scene*, LoadSceneMode>& sceneLoaded();
  static Scene* GetActiveScene();
  static int activeSceneBuildIndex();
  static int sceneCountInBuildSettings();
  static ThreadPriority backgroundLoadingPriority();
  static void SetBackgroundLoadingPriority(ThreadPriority p);
  /// Work units a load may do per frame at a priority (objects and components built or set).
  static int BudgetFor(ThreadPriority p);
  /// The world's LoadScenes phase.
  static void StepLoads();

  /// World teardown, before anything else is freed: frees what unfinished
  /// asynchronous loads have built so far (no lifecycle calls were made on it).
  static void AbortUnfinishedLoads();

 private:
  static Scene* Finish(std::unique_ptr<Scene> scene, SceneBuild& build, LoadSceneMode mode);
};

}  // namespace engine
