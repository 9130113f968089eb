#pragma once
// Builds the objects of a scene or template file in two passes: every object
// and component is made, then every field is set (so references can point
// anywhere in the file). Work is counted in units so that an asynchronous
// load can spread it over frames. Nothing is created or enabled until Activate.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class GameObject;
class Scene;
class Transform;
class Component;

class SceneBuild {
 public:
  /// doc: {"objects": [...]}; the objects go into scene, at its root or under parent.
  SceneBuild(std::string file, std::shared_ptr<const Json> doc, Scene* scene, Transform* parent);
  ~SceneBuild();
  /// Does up to budget units of work; true once finished (successfully or not).
  bool Step(int budget);
  bool finished() const { return stage_ == Stage::Done || failed_; }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  float progress() const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  /// Created and enabled calls of everything built (priority order, then file order).
  void Activate();
  /// Frees everything built (no lifecycle calls were made).
  void Abort();
  /// Before the first Step: this build makes a copy of template name, so the
  /// file naming that template again (directly or through others) is an error.
  void BuildingTemplate(const std::string& name);

  /// Clones a live hierarchy (fields copied, inner references remapped); not yet activated.
  static GameObject* Clone(const GameObject* original, Transform* parent, Scene* scene);
  /// Deepest nesting of children a file may have (a clear error instead of a stack overflow).
  static constexpr int kMaxHierarchyDepth = 64;
  /// Reads a whole JSON file; null with error naming the file (engine/core/JsonFile.h).
  static std::shared_ptr<const Json> ReadJson(const std::string& path, std::string& error);

 private:
  enum class Stage { Flatten, Objects, Fields, Done };
  struct Entry {
    const Json* j;
    int parent;  // index into entries_, -1 for a root
    int id;
    GameObject* go = nullptr;
    bool isTemplate = false;
    std::vector<Component*> comps;  // parallel to j["components"]
  };
  bool Flatten(const Json& list, int parent, int depth);
  void Link(Entry& e, GameObject* go, Transform* parentT);
  bool BuildObject(Entry& e);
  bool LoadFields(Entry& e);
  bool Fail(const std::string& what);
  bool Fail(const Entry& e, const std::string& what);

  std::string file_;
  std::shared_ptr<const Json> doc_;
  Scene* scene_;
  Transform* parent_;
  Stage stage_ = Stage::Flatten;
  bool failed_ = false;
  std::string error_;
  std::vector<Entry> entries_;
  std::unordered_map<int, GameObject*> ids_;
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> all_;
  size_t cursor_ = 0;
  std::vector<std::string> templates_;  // the templates being built around this one, outermost first
  int totalUnits_ = 1, doneUnits_ = 0;
};

}  // namespace engine
