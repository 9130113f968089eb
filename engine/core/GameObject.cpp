/*
 * Builds named objects and keeps their effective active state in step with their parents. Create
 * and SetActive both recompute that state through RefreshActiveInHierarchy, which only updates
 * flags and collects the objects that changed; the World then receives those lists. Components
 * enter through Attach, which sets their owner and type before the World sees them. The static
 * lookups scan the World's object list and skip inactive or destroyed objects.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(const std::string& name, Scene* scene) : name_(name), scene_(scene) {
  auto t = std::make_unique<Transform>();
  // Set before Attach, which compares against transform_ to keep the transform out of its
  // create-and-enable step.
  transform_ = t.get();
  Attach(std::move(t), TypeRegistry::Of<Transform>());
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  World& w = World::Current();
  Scene* scene = parent ? parent->gameObject()->scene() : w.activeScene();
  if (!scene) scene = w.CreateScene("Untitled");
  auto* go = new GameObject(name, scene);
  w.Register(go);
  if (parent) {
    go->transform_->SetParent(parent, false);
  } else {
    scene->roots_.push_back(go);
  }
  // activeInHierarchy_ starts false, so an object under an active parent, or at the root, lands in
  // on; under an inactive parent both lists stay empty and nothing is activated.
  std::vector<GameObject*> on, off;
  go->RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true, on, off);
  w.ActivateBatch(on);
  return go;
}

Component* GameObject::Attach(std::unique_ptr<Component> c, const ComponentType& type) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->type_ = &type;
  components_.push_back(std::move(c));
  if (World* w = World::CurrentOrNull()) {
    w->Register(raw);
    // A component added to a live object is created and enabled inside the call.
    if (activeInHierarchy_ && raw != transform_) w->CreateAndEnable({raw});
  }
  return raw;
}

Component* GameObject::AddComponentByType(const ComponentType& type) {
  if (!type.factory) {
    Log::Error("AddComponent: type " + type.name + " cannot be created (abstract or unregistered)");
    return nullptr;
  }
  return Attach(type.factory(), type);
}

void GameObject::SetTag(const std::string& t) {
  if (!ProjectSettings::Get().HasTag(t)) {
    Log::Error("Tag \"" + t + "\" is not defined in the project settings (object \"" + name_ + "\")");
    return;
  }
  tag_ = t;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("Layer " + std::to_string(layer) + " is out of range 0..31 (object \"" + name_ + "\")");
    return;
  }
  if (layer == layer_) return;
  // Stored before the loop so that a component reading layer() in OnLayerChanged gets the new
  // value.
  layer_ = layer;
  for (auto& c : components_) c->OnLayerChanged();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Transform* p = transform_->parent();
  bool parentActive = p ? p->gameObject()->activeInHierarchy() : true;
  std::vector<GameObject*> on, off;
  // Flags of the whole subtree are final before the World is called. Under an inactive parent only
  // activeSelf_ changes and both lists stay empty.
  RefreshActiveInHierarchy(parentActive, on, off);
  World& w = World::Current();
  w.Deactivate(off);
  w.ActivateBatch(on);
}

// Lists a parent before its children. With an active parent whose child has activeSelf_ false,
// switching the parent off lists the parent but not that child, which was already inactive.
void GameObject::RefreshActiveInHierarchy(bool parentActive, std::vector<GameObject*>& on,
                                          std::vector<GameObject*>& off) {
  bool now = parentActive && activeSelf_ && !destroyPending_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    (now ? on : off).push_back(this);
  }
  for (Transform* child : transform_->children()) child->gameObject()->RefreshActiveInHierarchy(now, on, off);
}

// Walks up to the root, so one pending ancestor marks its whole subtree as destroyed.
bool GameObject::isDestroyed() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (t->gameObject()->destroyPending_) return true;
  return false;
}

// Linear scan; with duplicate names the first match in the World's list wins.
GameObject* GameObject::Find(const std::string& name) {
  for (GameObject* go : World::Current().allObjects())
    if (go && go->activeInHierarchy_ && !go->isDestroyed() && go->name_ == name) return go;
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (GameObject* go : World::Current().allObjects())
    if (go && go->activeInHierarchy_ && !go->isDestroyed() && go->tag_ == tag) return go;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* go : World::Current().allObjects())
    if (go && go->activeInHierarchy_ && !go->isDestroyed() && go->tag_ == tag) out.push_back(go);
  return out;
}

}  // namespace engine
