#pragma once
// Shared scaffolding of the physics tests: a world stepped in frames of one
// fixed step (0.02 s), builders for bodies and colliders, and a component that
// writes down every contact and trigger call it receives.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/WorldFixture.h"

namespace engine::test {

inline constexpr float kStep = 0.02f;

struct ContactEntry {
  std::string what;   // "enter", "stay", "exit", "trigger-enter", ...
  std::string other;  // the other collider's object name, "<none>" when it was freed
  uint64_t step = 0;
  Vector3 impulse;
  Vector3 relativeVelocity;
  int contacts = 0;
  Vector3 firstNormal;
  bool otherHasBody = false;
};

/// Writes down every contact call; an optional hook runs inside enter calls.
class ContactLog : public Component {
 public:
  std::vector<ContactEntry> entries;
  std::function<void(ContactLog*, const Collision&)> onEnter;
  /// Also written here, so a test can read the calls after the object is freed.
  std::shared_ptr<std::vector<ContactEntry>> journal;

  void OnCollisionEnter(const Collision& c) override {
    Add("enter", c);
    if (onEnter) onEnter(this, c);
  }
  void OnCollisionStay(const Collision& c) override { Add("stay", c); }
  void OnCollisionExit(const Collision& c) override { Add("exit", c); }
  void OnTriggerEnter(Collider* o) override { AddTrigger("trigger-enter", o); }
  void OnTriggerStay(Collider* o) override { AddTrigger("trigger-stay", o); }
  void OnTriggerExit(Collider* o) override { AddTrigger("trigger-exit", o); }

  /// Calls in order, stays collapsed: "enter", "stay", "stay" -> "enter", "stay".
  std::vector<std::string> Sequence(bool collapseStays = true) const;
  int Count(const std::string& what) const;
  const ContactEntry* First(const std::string& what) const;
  void Clear() { entries.clear(); }

 private:
  void Add(const char* what, const Collision& c);
  void AddTrigger(const char* what, Collider* o);
};

class PhysicsTest : public WorldFixture {
 protected:
  void SetUp() override;
  void Steps(int n) { Frames(n, kStep); }
  uint64_t StepCount() const { return PhysicsWorld::Get().stats().steps; }

  GameObject* StaticBox(const std::string& name, Vector3 pos, Vector3 size);
  GameObject* BodyBox(const std::string& name, Vector3 pos, Vector3 size, float mass);
  GameObject* BodySphere(const std::string& name, Vector3 pos, float radius, float mass);
  GameObject* StaticSphere(const std::string& name, Vector3 pos, float radius);
  /// A 40 x 1 x 40 static floor whose top is at y = 0.
  GameObject* Floor();
  /// Marks a body to enter the world asleep, as a scene's "startAsleep" does
  /// (call while its object is inactive).
  static void StartAsleep(Rigidbody* rb);
  /// A cube body of `size`, made asleep as a scene's "startAsleep" makes it
  /// when `asleep` (the tower blocks of the game are).
  static Rigidbody* Cube(const std::string& name, Vector3 at, float size, float mass, bool asleep);
  template <class T>
  static T* Get(GameObject* go) {
    return go->GetComponent<T>();
  }
};

}  // namespace engine::test
