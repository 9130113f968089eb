#pragma once
// A named object in a scene: tag, layer, active flag, a transform and components.
// The world owns it; hold a Handle<GameObject> across frames.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace engine {

/// How tools and reports treat an object made at run time. Bits.
enum class HideFlags : uint32_t {
  None = 0,
  /// Left out of hierarchy listings.
  HideInHierarchy = 1,
  /// Left out of saved and inspected scene state (Inspect skips it as a child).
  DontSave = 2,
  HideAndDontSave = 3,
};

class Scene;
class Transform;

class GameObject : public Object {
 public:
  ~GameObject() override;

  /// Creates an active object at the root of the active scene (or under parent).
  static GameObject* Create(const std::string& name, Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }
  const std::string& tag() const { return tag_; }
  /// Tags outside the project settings log an error and leave the tag as it was.
  void SetTag(const std::string& t);
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  /// Takes effect at once (physics re-filters the object's colliders).
  void SetLayer(int layer);
  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  /// Plain state; safe at any time. Objects made as helpers at run time (hidden
  /// cameras, render targets) carry HideAndDontSave.
  HideFlags hideFlags() const { return hideFlags_; }
  void SetHideFlags(HideFlags f) { hideFlags_ = f; }
  bool HasHideFlag(HideFlags f) const {
    return (static_cast<uint32_t>(hideFlags_) & static_cast<uint32_t>(f)) == static_cast<uint32_t>(f);
  }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Runs created/enabled (or disabled) calls of the affected components inside the call.
  void SetActive(bool active);

  /// Adds a component; it is created and enabled inside the call if the object is active.
  template <class T>
  T* AddComponent();
  Component* AddComponentByType(const ComponentType& type);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Self first, then children depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Self first, then each parent up to the root.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// True from the Destroy call on (for it and its children) until it is freed
  /// at the end of the frame; scene lookups skip such objects.
  bool isDestroyed() const;
  uint64_t creationOrder() const { return seq_; }

  // Scene-wide lookups: active objects only, in creation order, case-sensitive names.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class World;
  friend class Transform;
  friend class SceneBuild;
  friend void SetSceneRecursive(Transform* t, Scene* s);
  GameObject(const std::string& name, Scene* scene);
  Component* Attach(std::unique_ptr<Component> c, const ComponentType& type);
  void RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& turnedOn,
                                std::vector<GameObject*>& turnedOff);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  HideFlags hideFlags_ = HideFlags::None;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  bool freed_ = false;
  uint64_t seq_ = 0;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/GameObject.inl"
