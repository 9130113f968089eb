/*
 * Checks when lifecycle calls reach components, and in which order, by comparing what Recorder
 * components write to a shared journal with exact lists of calls. A test builds objects or loads
 * the Nested scene, runs frames, then drains the journal through Take, so each comparison covers
 * only the calls since the last drain. Creation and enabling are expected inside the call that
 * causes them, the start call at the next frame, and a plain Destroy at the end of the frame.
 * Handles rather than raw pointers show whether an object has been freed.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::test;
using Calls = std::vector<std::string>;

namespace {
class Lifecycle : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterRecorder();
    // One journal serves every test in the program, so whatever it already holds must go before
    // this test records.
    Journal().clear();
  }
  Scene* LoadNested() {
    return SceneManager::LoadSceneFile(std::string(STACKFALL_TEST_DATA) + "/core/scenes/Nested.json",
                                       LoadSceneMode::Additive);
  }
  // Returns the calls since the last Take and empties the journal. Fixed and late calls are left
  // out; a 1/72 s frame is shorter than a 0.02 s step, so the fixed calls would differ from frame
  // to frame.
  static Calls Take() {
    Calls c = JournalWithout({"fixed", "late"});
    Journal().clear();
    return c;
  }
};
}  // namespace

TEST_F(Lifecycle, SceneLoadCreatesByPriorityThenFileOrderAndSkipsInactive) {
  ASSERT_NE(LoadNested(), nullptr);
  // "off" is created but neither enabled nor told of the level, and the inactive sleeper does not
  // appear at all. "level-1" is the word "level" followed by the index -1. The level calls come
  // only after every object has been created.
  EXPECT_EQ(Take(), (Calls{"early:create", "early:enable", "root:create", "root:enable", "child:create", "child:enable",
                           "grand:create", "grand:enable", "off:create", "early:level-1", "root:level-1",
                           "child:level-1", "grand:level-1"}));
  Frames(1);
  // All starts run before the first update, not start and update object by object.
  EXPECT_EQ(Take(), (Calls{"early:start", "root:start", "child:start", "grand:start", "early:update", "root:update",
                           "child:update", "grand:update"}));
}

TEST_F(Lifecycle, ActivationCreatesInsideTheCallAndStartsNextFrame) {
  LoadNested();
  Frames(1);
  Take();
  GameObject* sleeper = GameObject::Find("root")->transform()->Find("sleeper")->gameObject();
  EXPECT_FALSE(sleeper->activeInHierarchy());
  EXPECT_EQ(GameObject::Find("sleeper"), nullptr);  // scene lookups find active objects only
  // Create and enable run before SetActive returns, parent before child, so the journal can be
  // read without a frame in between.
  sleeper->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"sleeper:create", "sleeper:enable", "sleeperChild:create", "sleeperChild:enable"}));
  Frames(1);
  Calls c = Take();
  ASSERT_GE(c.size(), 2u);
  EXPECT_EQ(c[0], "sleeper:start");
  EXPECT_EQ(c[1], "sleeperChild:start");
  // Switching off and on again: disabled and enabled, never created or started twice.
  sleeper->SetActive(false);
  sleeper->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"sleeper:disable", "sleeperChild:disable", "sleeper:enable", "sleeperChild:enable"}));
  Frames(1);
  for (auto& e : Take()) EXPECT_EQ(e.find("start"), std::string::npos) << e;
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameCallsAndStartsWhenEnabled) {
  LoadNested();
  auto* off = GameObject::Find("off")->GetComponent<Recorder>();
  EXPECT_EQ(off->other.get(), GameObject::Find("grandchild"));  // a reference to another object of the file
  Take();
  Frames(2);
  // rfind with position 0 matches only at the beginning, so this asks that no entry starts with
  // "off:".
  for (auto& e : Take()) EXPECT_NE(e.rfind("off:", 0), 0u) << e;
  off->SetEnabled(true);
  EXPECT_EQ(Take(), (Calls{"off:enable"}));
  Frames(1);
  Calls c = Take();
  // The late start still comes ahead of the other recorders' updates in that frame.
  EXPECT_EQ(c.front(), "off:start");
  EXPECT_NE(std::find(c.begin(), c.end(), "off:update"), c.end());
}

TEST_F(Lifecycle, InstantiateInsideUpdateIsUsableAtOnceAndUpdatesFromNextFrame) {
  GameObject* spawner = GameObject::Create("spawner");
  auto* rec = spawner->AddComponent<Recorder>();
  rec->label = "spawner";
  Frames(1);
  Take();
  Handle<GameObject> clone;
  rec->onUpdate = [&](Recorder* self) {
    // The hook runs on every update; without this test the next frame would make a second clone.
    if (clone) return;
    clone = Instantiate(self->gameObject());
    clone->SetName("clone");
    auto* r = clone->GetComponent<Recorder>();
    r->label = "clone";
    r->onUpdate = nullptr;
    r->Note("used");
  };
  Frames(1);
  // The clone of a recorder copies its declared field "label" (then renamed by the test).
  EXPECT_EQ(Take(), (Calls{"spawner:update", "spawner:create", "spawner:enable", "clone:used"}));
  Frames(1);
  // The clone's start comes before the spawner's update, as the starts of a frame precede its
  // updates.
  EXPECT_EQ(Take(), (Calls{"clone:start", "spawner:update", "clone:update"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
  LoadNested();
  Frames(1);
  Take();
  Handle<GameObject> child = GameObject::Find("child");
  Handle<Recorder> grandRec = GameObject::Find("grandchild")->GetComponent<Recorder>();
  GameObject::Find("root")->GetComponent<Recorder>()->onUpdate = [&](Recorder*) {
    // The handle turns false once the child is freed, so later updates destroy nothing.
    if (child) {
      Destroy(child.get());
      Destroy(child.get());  // twice is harmless
    }
  };
  Frames(1);
  Calls c = Take();
  // The child still updates this frame; then disabled and destroyed calls, then it is freed.
  EXPECT_EQ(c, (Calls{"early:update", "root:update", "child:update", "grand:update", "child:disable", "grand:disable",
                      "child:destroy", "grand:destroy"}));
  EXPECT_FALSE(child);
  EXPECT_FALSE(grandRec);
  // The child left is the inactive sleeper.
  EXPECT_EQ(GameObject::Find("root")->transform()->childCount(), 1);
}

TEST_F(Lifecycle, HandlerOfAnEventMayDestroyItsOwnObject) {
  Event<int> event;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>();
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Recorder>();
  Handle<GameObject> ha = a, hb = b;
  int calls = 0;
  EventToken ta = event.Subscribe([&](int) {
    ++calls;
    Destroy(ha.get());
  });
  event.Subscribe([&](int) {
    ++calls;
    // The second raise reaches this handler after b has been freed, so the handle is tested first.
    if (hb) World::Current().DestroyImmediate(hb.get());
  });
  event.Subscribe([&](int) {
    ++calls;
    event.Unsubscribe(ta);
  });
  event.Raise(1);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(ha);   // deferred
  EXPECT_FALSE(hb);  // immediate
  Frames(1);
  EXPECT_FALSE(ha);
  event.Raise(2);
  // Three calls from the first raise and two from the second, 3 + 2 = 5.
  EXPECT_EQ(calls, 5);  // the first handler unsubscribed during the first raise
}

TEST_F(Lifecycle, DelayedDestroyWaitsGameSeconds) {
  Handle<GameObject> go = GameObject::Create("timed");
  Destroy(go.get(), 0.5f);
  Frames(35);  // 0.486 s
  EXPECT_TRUE(go);
  Frames(1);  // 0.5 s
  EXPECT_FALSE(go);
}

TEST_F(Lifecycle, ReparentUnderInactiveParentDisables) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* kid = GameObject::Create("kid");
  kid->AddComponent<Recorder>();
  // Drops the kid's create and enable entries. It has no label, so its entries carry the object's
  // name.
  Take();
  kid->transform()->SetParent(parent->transform());
  EXPECT_FALSE(kid->activeInHierarchy());
  EXPECT_EQ(Take(), (Calls{"kid:disable"}));
  parent->SetActive(true);
  // Only an enable: the kid was created before it was moved under the parent.
  EXPECT_EQ(Take(), (Calls{"kid:enable"}));
}

TEST_F(Lifecycle, FixedStepsFollowTheAccumulator) {
  GameObject* go = GameObject::Create("f");
  go->AddComponent<Recorder>()->label = "f";
  Journal().clear();
  Frames(72);  // one second at 72 Hz: fifty 0.02 s steps
  int fixed = 0;
  // Reads the journal itself, since Take would remove the fixed calls being counted.
  for (auto& e : Journal()) fixed += e == "f:fixed";
  EXPECT_EQ(fixed, 50);
  Journal().clear();
  Frames(1, 1.0f);  // a slow frame is capped
  fixed = 0;
  for (auto& e : Journal()) fixed += e == "f:fixed";
  // The 1 s frame would hold fifty steps of 0.02 s; only five run, 0.1 s of simulated time.
  EXPECT_EQ(fixed, 5);
}

TEST_F(Lifecycle, TearingDownTheWorldWithDestroysPendingIsSafe) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* kid = GameObject::Create("kid", parent->transform());
  kid->AddComponent<Recorder>()->label = "kid";
  Destroy(kid);  // still queued when the world goes
  Journal().clear();
  // The old world is destroyed first. Assigning straight away would build the new world while the
  // old one still existed.
  world.reset();
  world = std::make_unique<World>();
  // The queued component is taken down once, by the teardown, not twice.
  EXPECT_EQ(Take(), (Calls{"kid:disable", "kid:destroy"}));
}
