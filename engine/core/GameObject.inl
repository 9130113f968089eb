#pragma once
// Template bodies of GameObject and Component lookups.
#include <cstring>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(Attach(std::unique_ptr<Component>(new T()), TypeRegistry::Of<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

namespace detail {
template <class T, class F>
bool WalkChildren(const GameObject* go, bool includeInactive, F&& visit) {
  if (!includeInactive && !go->activeInHierarchy()) return false;
  for (auto& c : go->components())
    if (auto* t = dynamic_cast<T*>(c.get()))
      if (visit(t)) return true;
  for (Transform* child : go->transform()->children())
    if (WalkChildren<T>(child->gameObject(), includeInactive, visit)) return true;
  return false;
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  detail::WalkChildren<T>(this, includeInactive, [&](T* t) {
    found = t;
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::WalkChildren<T>(this, includeInactive, [&](T* t) {
    out.push_back(t);
    return false;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    for (T* c : go->GetComponents<T>()) out.push_back(c);
  }
  return out;
}

template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T>
T* Component::GetComponentInParent(bool inc) const { return gameObject_->GetComponentInParent<T>(inc); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}

template <class T>
std::string Component::MethodKey(void (T::*m)()) {
  std::string key(sizeof(m), '\0');
  std::memcpy(key.data(), &m, sizeof(m));
  return std::string(typeid(T).name()) + ":" + key;
}

template <class T>
void Component::Invoke(void (T::*method)(), float seconds) {
  InvokeImpl(MethodKey(method), seconds, [method](Component* c) { (static_cast<T*>(c)->*method)(); });
}
template <class T>
void Component::CancelInvoke(void (T::*method)()) { CancelInvokeImpl(MethodKey(method)); }
template <class T>
bool Component::IsInvoking(void (T::*method)()) const { return IsInvokingImpl(MethodKey(method)); }

}  // namespace engine
