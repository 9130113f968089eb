#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: its name, build index and root objects.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  /// -1 for scenes made at run time and for the kept-across-loads scene.
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  friend class SceneBuild;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
