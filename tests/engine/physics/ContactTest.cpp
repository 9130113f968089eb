// Contact and trigger calls: order, values, and what happens when one side
// leaves the world in the middle of a contact.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "tests/engine/physics/PhysicsTestUtil.h"
#include "tests/support/TestNames.h"

using namespace engine;
using namespace engine::test;

namespace {

// Builds small scenes, advances them with Steps and compares the calls that components received
// with the expected order and values. ContactLog components do the recording: Count, First and
// Sequence read a live log, while a shared journal keeps the calls readable after its object is
// freed. The first tests cover solid contacts and sleeping pairs, the middle ones objects that
// leave or change during a contact, and the last ones triggers. Positions, speeds and step counts
// are tied together, so changing a size or a start height can move a contact outside the steps
// that a test runs.
class Contacts : public PhysicsTest {};

// Checks that calls follow enter (stay)* exit, never a stay or exit while apart
// or an enter while touching.
void ExpectWellFormed(const ContactLog& log, const std::string& prefix = "") {
  // Starts apart, so a log whose first call is a stay or an exit fails. The state at the end is
  // not checked: an empty log passes, and so does one that ends in contact, as a ball at rest
  // leaves it.
  bool touching = false;
  for (const ContactEntry& e : log.entries) {
    // The prefix picks the kind of call: with "trigger-" only trigger entries match, and entries
    // of another kind are passed over without changing the state.
    if (e.what == prefix + "enter") {
      EXPECT_FALSE(touching) << "enter while touching at step " << e.step;
      touching = true;
    } else if (e.what == prefix + "stay") {
      EXPECT_TRUE(touching) << "stay while apart at step " << e.step;
    } else if (e.what == prefix + "exit") {
      EXPECT_TRUE(touching) << "exit while apart at step " << e.step;
      touching = false;
    }
  }
}

TEST_F(Contacts, BallBouncingOnBlockGetsEnterStayExitInOrderOnBothSides) {
  GameObject* block = StaticBox("block", {0, 0.5f, 0}, {1, 1, 1});
  auto bouncy = PhysicMaterial::Create("bouncy", 0.3f, 0.3f, 0.8f);
  Get<BoxCollider>(block)->SetMaterial(bouncy);
  GameObject* ball = BodySphere("ball", {0, 3, 0}, 0.25f, 1.0f);
  Get<SphereCollider>(ball)->SetMaterial(bouncy);
  auto* ballLog = ball->AddComponent<ContactLog>();
  auto* blockLog = block->AddComponent<ContactLog>();
  Steps(400);

  ExpectWellFormed(*ballLog);
  ExpectWellFormed(*blockLog);
  std::vector<std::string> seq = ballLog->Sequence();
  // Must stop the test when it fails, because the lines below index seq up to element 2.
  ASSERT_GE(seq.size(), 4u);
  EXPECT_EQ(seq.front(), "enter");
  // Sequence folds a run of equal calls into one, so a first bounce reads enter, exit when it
  // lasts a single step and enter, stay, exit when it lasts longer. The index allows for both.
  EXPECT_EQ(seq[seq[1] == "stay" ? 2 : 1], "exit") << "the first bounce leaves the block";
  EXPECT_GE(ballLog->Count("enter"), 3) << "the ball bounced more than once";
  EXPECT_EQ(seq.back(), "stay") << "and came to rest on the block";
  EXPECT_EQ(blockLog->Sequence(), seq);

  const ContactEntry* first = ballLog->First("enter");
  ASSERT_NE(first, nullptr);
  // Free fall from rest, v = sqrt(2gh): the ball's centre starts at 3, its radius is 0.25 and the
  // block's top is at 1, so it falls 1.75 m and lands at about 5.86 m/s. The 10% tolerance below
  // absorbs the error of stepping.
  float impactSpeed = std::sqrt(2.0f * 9.81f * (3.0f - 0.25f - 1.0f));
  EXPECT_NEAR(first->relativeVelocity.y, -impactSpeed, 0.1f * impactSpeed)
      << "ball relative to block, before the solver";
  // Stopping 1 kg at 5.86 m/s already takes about 5.9 N s, so 0.5 is a loose bound that mainly
  // pins the sign.
  EXPECT_GT(first->impulse.y, 0.5f) << "the block pushed the ball up";
  EXPECT_GE(first->contacts, 1);
  EXPECT_NEAR(first->firstNormal.y, 1.0f, 1e-3f) << "normal from the block towards the ball";
  EXPECT_EQ(first->other, "block");
  EXPECT_FALSE(first->otherHasBody);

  const ContactEntry* mirror = blockLog->First("enter");
  ASSERT_NE(mirror, nullptr);
  // Both sides must hear of the contact in the same step. The vectors are then equal and opposite,
  // since each side sees the other one as the partner.
  EXPECT_EQ(mirror->step, first->step);
  EXPECT_EQ(mirror->other, "ball");
  EXPECT_TRUE(mirror->otherHasBody);
  EXPECT_NEAR(mirror->relativeVelocity.y, -first->relativeVelocity.y, 1e-4f);
  EXPECT_NEAR(mirror->impulse.y, -first->impulse.y, 1e-4f);
  EXPECT_NEAR(mirror->firstNormal.y, -1.0f, 1e-3f);
}

TEST_F(Contacts, RestingPairStopsStayingWhenAsleepWithoutExit) {
  Floor();
  GameObject* box = BodyBox("box", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
  auto* log = box->AddComponent<ContactLog>();
  Steps(300);
  EXPECT_TRUE(Get<Rigidbody>(box)->IsSleeping());
  EXPECT_EQ(log->Count("enter"), 1);
  EXPECT_EQ(log->Count("exit"), 0);
  // The number of stays before sleep depends on when the box settles, so it is measured here and
  // used as the baseline for the checks that follow.
  int stays = log->Count("stay");
  EXPECT_GT(stays, 10);
  Steps(50);
  EXPECT_EQ(log->Count("stay"), stays) << "no stay calls while both sides sleep";
  EXPECT_GT(PhysicsWorld::Get().stats().skippedSteps, 0u) << "nothing awake: Bullet is not stepped";
  // Waking must resume the old contact: one step adds exactly one stay, and no exit was sent for
  // the time asleep.
  Get<Rigidbody>(box)->WakeUp();
  Steps(1);
  EXPECT_EQ(log->Count("stay"), stays + 1);
  EXPECT_EQ(log->Count("exit"), 0);
}

// The values index kHow in the name generator below, so both lists must keep the same order.
enum class Leave { DestroyObject, DeactivateObject, DisableCollider, DestroyBodyObjectFromParent };

struct LeaveCase {
  Leave how;
  const char* otherInExit;  // how the survivor's exit names the departed object
  bool asleep;              // the pair sleeps when the box leaves (no longer sampled)
};

class LeaveMidContact : public Contacts, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveMidContact, SurvivorGetsOneExitAndTheDepartedNone) {
  GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* holder = GameObject::Create("holder");
  GameObject* box = BodyBox("box", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
  // Parented only so that destroying the holder can take the box with it. The holder has no body
  // or collider and plays no part in the contact.
  box->transform()->SetParent(holder->transform());
  auto* boxLog = box->AddComponent<ContactLog>();
  Steps(GetParam().asleep ? 300 : 10);
  // Guards the setup: 10 steps must leave the box awake and 300 must put it to sleep, otherwise
  // the case would run under the wrong name and prove nothing about its state.
  ASSERT_EQ(Get<Rigidbody>(box)->IsSleeping(), GetParam().asleep);
  ASSERT_EQ(floorLog->Count("enter"), 1);
  ASSERT_EQ(floorLog->Count("exit"), 0);
  auto boxCalls = std::make_shared<std::vector<ContactEntry>>();  // the box may be freed
  // Attached after the settling steps, so it holds only calls made from here on.
  boxLog->journal = boxCalls;
  // Drops the enter and stays of the settling phase, so that the counts below concern the
  // departure alone.
  floorLog->Clear();

  switch (GetParam().how) {
    case Leave::DestroyObject:
      Destroy(box);
      break;
    case Leave::DeactivateObject:
      box->SetActive(false);
      break;
    case Leave::DisableCollider:
      Get<BoxCollider>(box)->SetEnabled(false);
      break;
    case Leave::DestroyBodyObjectFromParent:
      Destroy(holder);
      break;
  }
  // One step would be enough to see an exit; the further ones give a repeated exit or a late stay
  // the chance to show up.
  Steps(3);
  // Asserted rather than expected, because First("exit") is dereferenced and entries.back() is
  // read right after it.
  ASSERT_EQ(floorLog->Count("exit"), 1) << "exactly one exit";
  EXPECT_EQ(floorLog->First("exit")->other, GetParam().otherInExit);
  EXPECT_EQ(floorLog->First("exit")->contacts, 0);
  EXPECT_EQ(floorLog->entries.back().what, "exit") << "nothing after the exit";
  for (const ContactEntry& e : *boxCalls) EXPECT_NE(e.what, "exit") << "the object that left gets no call";
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveMidContact,
                         ::testing::Values(LeaveCase{Leave::DestroyObject, "<none>", false},
                                           LeaveCase{Leave::DeactivateObject, "box", false},
                                           LeaveCase{Leave::DisableCollider, "box", false},
                                           LeaveCase{Leave::DestroyBodyObjectFromParent, "<none>", false},
                                           LeaveCase{Leave::DestroyObject, "<none>", true},
                                           LeaveCase{Leave::DeactivateObject, "box", true},
                                           LeaveCase{Leave::DisableCollider, "box", true}),
                         NamedBy([](const LeaveCase& c) {
                           constexpr const char* kHow[] = {"DestroyObject", "DeactivateObject", "DisableCollider",
                                                           "DestroyBodyObjectFromParent"};
                           // The way of leaving occurs twice in the list, once awake and once
                           // asleep, and test names must be unique, so the sleep state has to be
                           // part of the name.
                           return ParamName(kHow[static_cast<int>(c.how)], c.asleep ? "asleep" : "awake");
                         }));

// Calls go only to components whose type overrides a call of that kind: one
// that overrides a single call, or inherits it, still gets it.
class ExitOnly : public Component {
 public:
  int exits = 0;
  void OnCollisionExit(const Collision&) override { ++exits; }
};
// Declares no override of its own: only the one from its base class can make it eligible for the
// call.
class InheritsExit : public ExitOnly {};
class TriggerEnterOnly : public Component {
 public:
  int enters = 0;
  void OnTriggerEnter(Collider*) override { ++enters; }
};

TEST_F(Contacts, ComponentsOverridingOneCallOrInheritingItStillGetIt) {
  TypeRegistry::Register<ExitOnly>("ExitOnly");
  TypeRegistry::Register<InheritsExit>("InheritsExit");
  TypeRegistry::Register<TriggerEnterOnly>("TriggerEnterOnly");
  Floor();
  GameObject* box = BodyBox("box", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
  auto* own = box->AddComponent<ExitOnly>();
  auto* inherited = box->AddComponent<InheritsExit>();
  GameObject* zone = StaticBox("zone", {0, 3, 0}, {2, 1, 2});
  Get<BoxCollider>(zone)->SetIsTrigger(true);
  auto* trigger = zone->AddComponent<TriggerEnterOnly>();
  // Lets the box make contact with the floor first; without an enter there would be no exit to
  // count.
  Steps(5);
  Get<Rigidbody>(box)->MovePosition({0, 3, 0});  // out of the floor's reach, into the zone
  // Keeps gravity from pulling the box back towards the floor. At y = 3 it fills the zone's
  // height, 2.5 to 3.5.
  Get<Rigidbody>(box)->SetUseGravity(false);
  Steps(3);
  EXPECT_EQ(own->exits, 1);
  EXPECT_EQ(inherited->exits, 1);
  EXPECT_EQ(trigger->enters, 1);
}

TEST_F(Contacts, ReactivatedObjectEntersAgain) {
  GameObject* floor = Floor();
  // The log sits on the floor because the floor stays active throughout and so sees both contacts
  // from start to end.
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* box = BodyBox("box", {0, 0.5f, 0}, {1, 1, 1}, 1.0f);
  Steps(5);
  box->SetActive(false);
  Steps(2);
  box->SetActive(true);
  // Two steps are the least that can give the last two calls: the first brings the enter, the
  // second the stay.
  Steps(2);
  EXPECT_EQ(floorLog->Sequence(), (std::vector<std::string>{"enter", "stay", "exit", "enter", "stay"}));
}

enum class InHandler { DeactivateOther, DestroyOther, DestroySelf };

class ChangesInsideCallbacks : public Contacts, public ::testing::WithParamInterface<InHandler> {};

TEST_P(ChangesInsideCallbacks, AreAppliedSafely) {
  // The block's collider is created first, so its side of the pair is called first.
  GameObject* block = StaticBox("block", {0, 0.5f, 0}, {1, 1, 1});
  // The ball's underside is at 1.05, 5 cm above the block's top. It lands after about 0.1 s, some
  // 5 steps of 0.02 s, which leaves most of the 40 steps for the effects of the handler.
  GameObject* ball = BodySphere("ball", {0, 1.3f, 0}, 0.25f, 1.0f);
  auto* blockLog = block->AddComponent<ContactLog>();
  auto* ballLog = ball->AddComponent<ContactLog>();
  // Either object may be freed during the test: read the calls from journals.
  auto blockCalls = std::make_shared<std::vector<ContactEntry>>();
  auto ballCalls = std::make_shared<std::vector<ContactEntry>>();
  blockLog->journal = blockCalls;
  ballLog->journal = ballCalls;
  auto count = [](const std::vector<ContactEntry>& v, const char* what) {
    return std::count_if(v.begin(), v.end(), [&](const ContactEntry& e) { return e.what == what; });
  };
  auto firstOther = [](const std::vector<ContactEntry>& v, const char* what) {
    for (auto& e : v)
      if (e.what == what) return e.other;
    return std::string("<no call>");
  };
  // Handles test false once their object is destroyed. The raw pointers would dangle, so they must
  // not be used after Steps.
  Handle<GameObject> ballH(ball), blockH(block);
  InHandler what = GetParam();
  // The handler runs inside Steps, while the locals it captures by reference are still alive. In
  // it c.gameObject is the partner, here the ball.
  blockLog->onEnter = [&, what](ContactLog*, const Collision& c) {
    if (what == InHandler::DeactivateOther) c.gameObject->SetActive(false);
    // Destroy takes effect at the end of the frame, so the ball still gets its own enter in this
    // step. SetActive(false) above works at once and suppresses it.
    if (what == InHandler::DestroyOther) Destroy(c.gameObject);
    if (what == InHandler::DestroySelf) Destroy(blockH.get());
    // Creating a collider inside a callback is fine too.
    StaticBox("spawned", {10, 0, 0}, {1, 1, 1});
  };
  Steps(40);
  ASSERT_EQ(count(*blockCalls, "enter"), 1);
  switch (what) {
    case InHandler::DeactivateOther:
      EXPECT_EQ(count(*ballCalls, "enter"), 0) << "switched off before its side was called";
      EXPECT_EQ(count(*blockCalls, "exit"), 1);
      EXPECT_EQ(firstOther(*blockCalls, "exit"), "ball");
      break;
    case InHandler::DestroyOther:
      EXPECT_EQ(count(*ballCalls, "enter"), 1) << "still alive until the end of the frame";
      EXPECT_FALSE(ballH);
      EXPECT_EQ(count(*blockCalls, "exit"), 1);
      EXPECT_EQ(firstOther(*blockCalls, "exit"), "<none>");
      break;
    // The roles swap here: the block is gone, so the ball is the survivor that must get the exit.
    case InHandler::DestroySelf:
      EXPECT_EQ(count(*ballCalls, "enter"), 1);
      EXPECT_FALSE(blockH);
      EXPECT_EQ(count(*ballCalls, "exit"), 1);
      EXPECT_EQ(firstOther(*ballCalls, "exit"), "<none>");
      break;
  }
  EXPECT_NE(GameObject::Find("spawned"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangesInsideCallbacks,
                         ::testing::Values(InHandler::DeactivateOther, InHandler::DestroyOther, InHandler::DestroySelf),
                         NamedBy([](InHandler in) {
                           // Indexed by the enum's value, so the order must match InHandler.
                           constexpr const char* kIn[] = {"DeactivateOther", "DestroyOther", "DestroySelf"};
                           return std::string(kIn[static_cast<int>(in)]);
                         }));

TEST_F(Contacts, CallsReachTheColliderObjectAndTheBodyObject) {
  Floor();
  GameObject* body = GameObject::Create("body");
  body->transform()->SetPosition({0, 1, 0});
  // The body has no collider of its own; the one on the child below is what touches the floor, on
  // the body's behalf.
  body->AddComponent<Rigidbody>();
  auto* bodyLog = body->AddComponent<ContactLog>();
  GameObject* part = GameObject::Create("part", body->transform());
  part->transform()->SetLocalPosition({0, -0.5f, 0});
  // The part's centre is at y = 0.5 and it is 0.2 thick, so it falls 0.4 m, which takes about 0.29
  // s of the 1.2 s simulated.
  part->AddComponent<BoxCollider>()->SetSize({1, 0.2f, 1});
  auto* partLog = part->AddComponent<ContactLog>();
  Steps(60);
  EXPECT_EQ(bodyLog->Count("enter"), 1);
  EXPECT_EQ(partLog->Count("enter"), 1);
  EXPECT_EQ(bodyLog->First("enter")->other, "floor");
}

// ---------------------------------------------------------------- triggers

struct TriggerPass {
  const char* name;
  Vector3 offset;  // the path's offset from the trigger's centre, across the motion
  bool overlaps;
};

class KinematicThroughTrigger : public Contacts, public ::testing::WithParamInterface<TriggerPass> {};

TEST_P(KinematicThroughTrigger, EntersAndExitsByExactShape) {
  GameObject* zone = StaticSphere("zone", {0, 0, 0}, 1.0f);
  Get<SphereCollider>(zone)->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* rig = GameObject::Create("rig");
  Vector3 start = Vector3{-3, 0, 0} + GetParam().offset;
  rig->transform()->SetPosition(start);
  rig->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* cap = rig->AddComponent<CapsuleCollider>();
  cap->SetRadius(0.25f);
  cap->SetHeight(1.0f);
  auto* rigLog = rig->AddComponent<ContactLog>();
  int enterFrame = -1, exitFrame = -1;
  for (int i = 1; i <= 60; ++i) {
    // Moves the transform, not the body, by 0.1 m per step from x = -3 to 3. The trigger has to
    // notice a kinematic body driven this way.
    rig->transform()->SetPosition(start + Vector3{0.1f * i, 0, 0});
    Steps(1);
    // Count stays above zero after the first call, so the test on -1 is what keeps the first
    // frame.
    if (enterFrame < 0 && zoneLog->Count("trigger-enter")) enterFrame = i;
    if (exitFrame < 0 && zoneLog->Count("trigger-exit")) exitFrame = i;
  }
  if (!GetParam().overlaps) {
    EXPECT_TRUE(zoneLog->entries.empty()) << "bounding boxes overlap, the shapes never do";
    EXPECT_TRUE(rigLog->entries.empty());
    return;
  }
  ExpectWellFormed(*zoneLog, "trigger-");
  EXPECT_EQ(zoneLog->Sequence(), (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit"}));
  EXPECT_EQ(rigLog->Sequence(), zoneLog->Sequence());
  EXPECT_EQ(zoneLog->First("trigger-enter")->other, "rig");
  EXPECT_EQ(rigLog->First("trigger-enter")->other, "zone");
  // Centre path: the capsule (radius 0.25) first overlaps at x > -1.25, last at x < 1.25.
  EXPECT_NEAR(-3 + 0.1f * enterFrame, -1.2f, 0.051f);
  EXPECT_NEAR(-3 + 0.1f * exitFrame, 1.3f, 0.051f);
}

// On the corner path the capsule's inner segment starts 0.8 up and lies 1.05 to the side, about
// 1.32 from the centre. That is more than the radii's sum of 1.25, although the bounding boxes
// overlap from 0.55 and 0.8 to 1.
INSTANTIATE_TEST_SUITE_P(Paths, KinematicThroughTrigger,
                         ::testing::Values(TriggerPass{"centre", {0, 0, 0}, true},
                                           TriggerPass{"corner", {0, 1.05f, 1.05f}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Contacts, DynamicBodyFallsThroughTriggerWithoutBeingStopped) {
  GameObject* zone = StaticBox("zone", {0, 2, 0}, {2, 1, 2});
  Get<BoxCollider>(zone)->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = BodySphere("ball", {0, 4, 0}, 0.2f, 1.0f);
  // In 1.2 s the ball falls about 7 m, from 4 to about -3. Had the zone held it up, it would rest
  // at 2.7. It spends roughly 11 steps inside, enough for stays.
  Steps(60);
  EXPECT_LT(ball->transform()->position().y, 0.0f) << "a trigger pushes nothing";
  EXPECT_EQ(zoneLog->Sequence(), (std::vector<std::string>{"trigger-enter", "trigger-stay", "trigger-exit"}));
  EXPECT_EQ(zoneLog->Count("enter"), 0) << "no collision calls for a trigger";
}

TEST_F(Contacts, StaticTriggerIgnoresStaticColliders) {
  GameObject* zone = StaticBox("zone", {0, 0, 0}, {2, 2, 2});
  Get<BoxCollider>(zone)->SetIsTrigger(true);
  auto* log = zone->AddComponent<ContactLog>();
  // Lies wholly inside the zone, so the empty log comes from neither side having a body and not
  // from a gap between them.
  StaticBox("wall", {0.5f, 0, 0}, {1, 1, 1});
  Steps(5);
  EXPECT_TRUE(log->entries.empty());
}

TEST_F(Contacts, TriggerBelowBodyFollowsIt) {
  GameObject* zone = StaticBox("zone", {0, 0, 5}, {2, 2, 2});
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* ball = BodySphere("ball", {0, 0, 0}, 0.2f, 1.0f);
  // The ball must fly straight along z: in the nearly 2 s to the zone gravity would take it far
  // below.
  Get<Rigidbody>(ball)->SetUseGravity(false);
  GameObject* sensor = GameObject::Create("sensor", ball->transform());
  auto* s = sensor->AddComponent<SphereCollider>();
  s->SetRadius(0.5f);
  s->SetIsTrigger(true);
  EXPECT_EQ(s->attachedRigidbody(), Get<Rigidbody>(ball));
  Get<Rigidbody>(ball)->SetVelocity({0, 0, 2});
  // The zone's near face is at z = 4. At 2 m/s the sensor (radius 0.5) gets there after 1.75 s and
  // the ball (radius 0.2) after 1.9 s, both within these 2.4 s.
  Steps(120);
  ASSERT_GE(zoneLog->Count("trigger-enter"), 1) << "the sensor moved with the ball into the zone";
  // The partner is named after the object that holds the collider, not after the one that holds
  // the body.
  EXPECT_EQ(zoneLog->First("trigger-enter")->other, "sensor");
  EXPECT_GE(zoneLog->Count("enter"), 1) << "then the ball itself hit the zone's box";
}

}  // namespace
