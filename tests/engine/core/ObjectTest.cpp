/*
 * Checks the object model at run time: handles, lookups by name and type, transform poses,
 * statics, kept objects, deferred destruction and the version of the component list. Each test
 * builds a small hierarchy in the fixture's world and asks for the results directly, running
 * frames only where work waits for the end of one. The pose tests compare results with values
 * worked out by hand or with a second calculation that walks the parent chain. Tests that replace
 * the world reset the old one before they make the new one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Static.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::test;

namespace {
class Objects : public WorldFixture {};
class Marker : public Component {};
// Derives from Marker, so a lookup for Marker must find it too, while a lookup for OtherMarker
// must pass over plain Markers.
class OtherMarker : public Marker {};
Static<int> g_counter{7};

// Compares with a tolerance, because rotations in floating point seldom give exact zeros and ones.
void ExpectVec(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST_F(Objects, HandlesGoNoneWhenTheTargetIsFreedAndSlotsAreReused) {
  GameObject* a = GameObject::Create("a");
  Handle<GameObject> ha = a;
  Handle<Marker> hm = a->AddComponent<Marker>();
  World::Current().DestroyImmediate(a);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hm);
  GameObject* b = GameObject::Create("b");  // may reuse a's slot: the generation tells them apart
  // Checked again now that b exists: a handle to a must not come alive through an object that took
  // over its slot.
  EXPECT_FALSE(ha);
  EXPECT_EQ(Handle<GameObject>(b).get(), b);
}

TEST_F(Objects, LookupsFindActiveObjectsInCreationOrderWithExactNames) {
  GameObject* first = GameObject::Create("Zombie");
  GameObject* second = GameObject::Create("Zombie");
  GameObject* hidden = GameObject::Create("Hidden");
  first->AddComponent<Marker>();
  second->AddComponent<OtherMarker>();
  hidden->AddComponent<Marker>();
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("Zombie"), first);
  EXPECT_EQ(GameObject::Find("zombie"), nullptr);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  // The two zombies count, one of them through the derived type. The hidden object's marker counts
  // only when inactive objects are asked for, which makes three.
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
  EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
  EXPECT_EQ(FindObjectOfType<OtherMarker>()->gameObject(), second);
  first->SetActive(false);
  // With the first one inactive the search goes on to the next object of the same name.
  EXPECT_EQ(GameObject::Find("Zombie"), second);
}

TEST_F(Objects, ComponentLookupsOnTheHierarchy) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  auto* leafMarker = leaf->AddComponent<Marker>();
  auto* rootMarker = root->AddComponent<OtherMarker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), rootMarker);  // self first
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(), leafMarker);
  EXPECT_EQ(leaf->GetComponentInParent<OtherMarker>(), rootMarker);
  mid->SetActive(false);
  // The leaf's own flag is still on, but it is inactive through its parent, so its marker is
  // passed over.
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Marker>(true), leafMarker);
  // Only the root's own marker is left, since everything below mid is inactive.
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root->transform()->Find("mid"), mid->transform());  // inactive children too
  EXPECT_EQ(root->transform()->Find("mid/leaf"), leaf->transform());
  EXPECT_EQ(root->transform()->Find("leaf"), nullptr);  // direct children only
}

TEST_F(Objects, TransformsKeepWorldPoseWhenReparented) {
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetPosition({1, 0, 0});
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("c");
  child->transform()->SetPosition({1, 0, 2});
  // Keeps the world position. The offset from the parent is (0, 0, 2); undoing the 90 degree turn
  // gives (-2, 0, 0), and dividing by the scale of 2 gives the local position (-1, 0, 0).
  child->transform()->SetParent(parent->transform());
  ExpectVec(child->transform()->position(), {1, 0, 2});
  ExpectVec(child->transform()->localPosition(), {-1, 0, 0});
  // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3, 0, 0).
  ExpectVec(parent->transform()->TransformPoint({0, 0, 1}), {3, 0, 0});
  ExpectVec(parent->transform()->forward(), Vector3::right());
  // With false the local values are kept instead, so the old local position (-1, 0, 0) becomes the
  // world position.
  child->transform()->SetParent(nullptr, false);
  ExpectVec(child->transform()->position(), {-1, 0, 0});
  GameObject* spinner = GameObject::Create("s");
  spinner->transform()->SetPosition({0, 0, 1});
  spinner->transform()->RotateAround(Vector3::zero(), Vector3::up(), 90);
  ExpectVec(spinner->transform()->position(), {1, 0, 0});
  // From (1, 0, 0) the target lies straight along +z, which undoes the turn RotateAround gave. The
  // Translate below therefore moves along world z, to (1, 0, 1).
  spinner->transform()->LookAt({1, 0, 5});
  ExpectVec(spinner->transform()->forward(), Vector3::forward());
  spinner->transform()->Translate({0, 0, 1});
  ExpectVec(spinner->transform()->position(), {1, 0, 1});
}

TEST_F(Objects, CachedWorldPosesFollowEveryChangeOfAnAncestor) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  root->transform()->SetPosition({1, 2, 3});
  mid->transform()->SetLocalPosition({0, 0, 2});
  mid->transform()->SetLocalRotation(Quaternion::Euler(0, 45, 0));
  leaf->transform()->SetLocalPosition({1, 0, 0});
  GameObject* other = GameObject::Create("other");
  other->transform()->SetPosition({-4, 0, 0});
  other->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes add up and their order matters: "middle's new parent moved" tests an ancestor only
  // because the entry before it put mid under other. From then on root is no longer in the leaf's
  // chain.
  const Change changes[] = {
      {"root moved",
       [&] {
         root->transform()->SetPosition({5, 0, 0});
       }},
      {"root turned",
       [&] {
         root->transform()->Rotate({0, 30, 0});
       }},
      {"root scaled",
       [&] {
         root->transform()->SetLocalScale({2, 1, 3});
       }},
      {"middle moved",
       [&] {
         mid->transform()->Translate({0, 1, 0}, Space::World);
       }},
      {"middle re-parented", [&] { mid->transform()->SetParent(other->transform(), false); }},
      {"middle's new parent moved",
       [&] {
         other->transform()->SetPosition({0, 7, 0});
       }},
      {"middle moved by physics",
       [&] {
         mid->transform()->SetWorldPoseFromPhysics({3, 3, 3}, Quaternion::Euler(0, 0, 90));
       }},
      {"leaf moved",
       [&] {
         leaf->transform()->SetLocalPosition({0, 2, 0});
       }},
  };
  for (auto& c : changes) {
    SCOPED_TRACE(c.what);
    (void)leaf->transform()->position();  // the caches are warm before the change
    c.apply();
    // The matrix is built by walking the chain, independently of the caches.
    ExpectVec(leaf->transform()->position(), leaf->transform()->localToWorldMatrix().MultiplyPoint({0, 0, 0}));
    Quaternion chain = Quaternion::identity();
    // Each parent's rotation is multiplied on the left, so the walk from leaf to top ends with top
    // * ... * mid * leaf, the leaf's world rotation.
    for (const Transform* t = leaf->transform(); t; t = t->parent()) chain = t->localRotation() * chain;
    ExpectVec(leaf->transform()->forward(), chain * Vector3::forward());
    ExpectVec(mid->transform()->position(), mid->transform()->localToWorldMatrix().MultiplyPoint({0, 0, 0}));
  }
}

TEST_F(Objects, ThePhysicsWriteBackMovesTheBodyAndItsChildrenWithoutMarkingTheBody) {
  GameObject* holder = GameObject::Create("holder");
  holder->transform()->SetPosition({0, 1, 0});
  GameObject* body = GameObject::Create("body", holder->transform());
  GameObject* child = GameObject::Create("child", body->transform());
  child->transform()->SetLocalPosition({0, 0, 1});
  (void)child->transform()->position();
  // Building the hierarchy has moved these transforms, so both flags are cleared to show only what
  // the physics call sets.
  body->transform()->hasChanged = false;
  child->transform()->hasChanged = false;
  body->transform()->SetWorldPoseFromPhysics({2, 1, 0}, Quaternion::Euler(0, 90, 0));
  EXPECT_FALSE(body->transform()->hasChanged) << "its own motion is not a teleport";
  EXPECT_TRUE(child->transform()->hasChanged);
  ExpectVec(body->transform()->position(), {2, 1, 0});
  // The holder stands at (0, 1, 0), so the world position (2, 1, 0) is (2, 0, 0) locally.
  ExpectVec(body->transform()->localPosition(), {2, 0, 0});
  // The child's local (0, 0, 1) turns to (1, 0, 0) and is added to the body's (2, 1, 0).
  ExpectVec(child->transform()->position(), {3, 1, 0});
  // Moving the holder down by 1 must carry the child along, from (3, 1, 0) to (3, 0, 0), so the
  // written pose is held relative to the parent.
  holder->transform()->SetPosition({0, 0, 0});
  ExpectVec(child->transform()->position(), {3, 0, 0});
}

TEST_F(Objects, StaticsAreResetWithEveryWorld) {
  EXPECT_EQ(g_counter.get(), 7);
  g_counter = 9;
  world.reset();
  world = std::make_unique<World>();
  // The 9 went with the old world; the static is back at the value it was declared with.
  EXPECT_EQ(g_counter.get(), 7);
}

TEST_F(Objects, KeptObjectsSurviveASingleLoad) {
  GameObject* kept = GameObject::Create("kept");
  GameObject* lost = GameObject::Create("lost");
  DontDestroyOnLoad(kept);
  Handle<GameObject> hk = kept, hl = lost;
  // Unloads the active scene directly. The kept object survives because it now belongs to the
  // world's kept scene, as the last check shows.
  World::Current().UnloadScene(World::Current().activeScene());
  EXPECT_TRUE(hk);
  EXPECT_FALSE(hl);
  EXPECT_EQ(kept->scene(), World::Current().keptScene());
}

TEST_F(Objects, ADestroyedParentMarksItsChildrenAtOnce) {
  GameObject* panel = GameObject::Create("panel");
  GameObject* button = GameObject::Create("button", panel->transform());
  auto* m = button->AddComponent<Marker>();
  Destroy(panel);
  // The button was not passed to Destroy itself; the mark reaches down to children and their
  // components before any frame runs, and lookups skip them from then on.
  EXPECT_TRUE(button->isDestroyed());
  EXPECT_TRUE(m->isDestroyed());
  EXPECT_EQ(GameObject::Find("button"), nullptr);
  EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
  Handle<Marker> hm = m;
  // The handle was made after the Destroy and is still valid, so a true handle does not mean that
  // the object is not marked as destroyed.
  EXPECT_TRUE(hm);  // freed only at the end of the frame
  Frames(1);
  EXPECT_FALSE(hm);
}

// What keeps pointers picked from the component list (the drawing back end)
// relies on: the version moves with every component made or freed, and not
// with a frame that changes nothing.
TEST_F(Objects, TheComponentsVersionMovesWithEveryComponentMadeOrFreed) {
  World& w = World::Current();
  GameObject* a = GameObject::Create("a");
  // Versions are compared only as equal or different; the tests ask for no particular step or
  // direction.
  uint64_t v0 = w.componentsVersion();
  Frames(1);
  EXPECT_EQ(w.componentsVersion(), v0) << "a frame that makes and frees nothing";
  auto* m = a->AddComponent<Marker>();
  uint64_t v1 = w.componentsVersion();
  EXPECT_NE(v1, v0) << "a component added";
  Destroy(m);
  // Destroy only queues the component, so pointers taken from the list remain usable until the
  // frame ends.
  EXPECT_EQ(w.componentsVersion(), v1) << "still in the list until the frame's end";
  Frames(1);
  uint64_t v2 = w.componentsVersion();
  EXPECT_NE(v2, v1) << "the component freed";
  GameObject::Create("b");
  uint64_t v3 = w.componentsVersion();
  EXPECT_NE(v3, v2) << "an object made (its transform is a component)";
  // No frame is needed here: the version must have moved by the time the call returns.
  w.DestroyImmediate(a);
  EXPECT_NE(w.componentsVersion(), v3) << "an object freed at once";
}
