/*
 * Records the contact and trigger calls a component receives as plain entries, and builds the
 * bodies and colliders that physics tests run on. Both recording paths copy what they need out of
 * the engine's objects, stamp it with the current step count and append it to the component's list
 * and, if one is set, to a shared journal. The fixture's setup registers the types and creates a
 * scene, which has to happen before a builder is used.
 */
#include "tests/engine/physics/PhysicsTestUtil.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace engine::test {

std::vector<std::string> ContactLog::Sequence(bool collapseStays) const {
  std::vector<std::string> out;
  for (auto& e : entries) {
    bool stay = e.what.find("stay") != std::string::npos;
    // Drops a stay just when it equals the entry before it, so a "stay" after a "trigger-stay" or
    // an "exit" is kept.
    if (collapseStays && stay && !out.empty() && out.back() == e.what) continue;
    out.push_back(e.what);
  }
  return out;
}

int ContactLog::Count(const std::string& what) const {
  int n = 0;
  for (auto& e : entries) n += e.what == what;
  return n;
}

// The pointer leads into the entries vector: the next recorded call or Clear may invalidate it.
const ContactEntry* ContactLog::First(const std::string& what) const {
  for (auto& e : entries)
    if (e.what == what) return &e;
  return nullptr;
}

void ContactLog::Add(const char* what, const Collision& c) {
  ContactEntry e;
  e.what = what;
  e.other = c.gameObject ? c.gameObject->name() : "<none>";
  e.step = PhysicsWorld::Get().stats().steps;
  e.impulse = c.impulse;
  e.relativeVelocity = c.relativeVelocity;
  e.contacts = c.contactCount();
  // With no contact points there is nothing to index, and the normal keeps its default.
  if (e.contacts > 0) e.firstNormal = c.GetContact(0).normal;
  e.otherHasBody = c.rigidbody != nullptr;
  entries.push_back(e);
  if (journal) journal->push_back(e);
}

void ContactLog::AddTrigger(const char* what, Collider* o) {
  ContactEntry e;
  e.what = what;
  e.other = o ? o->gameObject()->name() : "<none>";
  e.step = PhysicsWorld::Get().stats().steps;
  entries.push_back(e);
  if (journal) journal->push_back(e);
}

void PhysicsTest::SetUp() {
  WorldFixture::SetUp();
  RegisterPhysicsTypes();
  TypeRegistry::Register<ContactLog>("ContactLog");
  world->CreateScene("physics-test");
}

GameObject* PhysicsTest::StaticBox(const std::string& name, Vector3 pos, Vector3 size) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

GameObject* PhysicsTest::BodyBox(const std::string& name, Vector3 pos, Vector3 size, float mass) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->AddComponent<Rigidbody>()->SetMass(mass);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

GameObject* PhysicsTest::BodySphere(const std::string& name, Vector3 pos, float radius, float mass) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->AddComponent<Rigidbody>()->SetMass(mass);
  go->AddComponent<SphereCollider>()->SetRadius(radius);
  return go;
}

GameObject* PhysicsTest::StaticSphere(const std::string& name, Vector3 pos, float radius) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->AddComponent<SphereCollider>()->SetRadius(radius);
  return go;
}

GameObject* PhysicsTest::Floor() { return StaticBox("floor", {0, -0.5f, 0}, {40, 1, 40}); }

void PhysicsTest::StartAsleep(Rigidbody* rb) {
  LoadContext ctx;
  // Goes through the registered field's loader, so the type must be registered first, as SetUp
  // does.
  TypeRegistry::Find("Rigidbody")->FindField("startAsleep")->load(rb, Json(true), ctx);
}

Rigidbody* PhysicsTest::Cube(const std::string& name, Vector3 at, float size, float mass, bool asleep) {
  GameObject* go = GameObject::Create(name);
  // Inactive while it is put together, so that size, mass and the sleep flag are all set before
  // the body enters the world.
  go->SetActive(false);
  go->transform()->SetPosition(at);
  auto* rb = go->AddComponent<Rigidbody>();
  go->AddComponent<BoxCollider>()->SetSize({size, size, size});
  rb->SetMass(mass);
  if (asleep) StartAsleep(rb);
  go->SetActive(true);
  return rb;
}

}  // namespace engine::test
