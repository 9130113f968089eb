// The whole level after a real reset. From boot into play, the player goes
// round the teleport points so that every tower section is streamed in while
// a third of its bodies is thrown off and a ball strikes the foot of one of
// its towers (the sections left behind stream out with their blocks still
// falling); then the level is lost by running out of balls, the end view
// skipped, and after the ending's reset a second round ends with the full
// reset confirmed on the developer tools' canvas. After each reset every
// block and figure must stand within 1 cm and 0.5 degrees of where the level
// put it, whole (alive, same parent, same active and collider states, the
// pre-hit material, the figure standing), and every simulated body must be
// asleep within 5 s; the counters and clocks read 25 balls, 3 lives, 9:59.
// Failures are listed by body name, all of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallFactory.h"
#include "game/gameplay/debug/DevTools.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/figures/CharacterBehavior.h"
#include "game/gameplay/hud/timer.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/gameplay/towers/NestedTowerHandler.h"
#include "tests/game/core/support/Opening.h"
#include "tests/game/gameplay/support/GameSceneFixture.h"

namespace game::test {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kPoseTolerance = 0.01f;   // m
constexpr float kAngleTolerance = 0.5f;   // degrees
constexpr float kSleepWithin = 5.0f;      // s after the reset
constexpr float kThrowOutward = 3.0f;     // m/s, away from the corridor
constexpr float kThrowUp = 1.5f;          // m/s
constexpr float kInFlightAtLeave = 0.5f;  // s between the throw and the next teleport

/// One body of the towers as the level put it.
struct BodyStart {
  engine::Handle<engine::Rigidbody> rb;
  std::string name;
  engine::Handle<engine::Transform> parent;
  bool activeSelf = true;
  Vector3 position;
  Quaternion rotation;
  std::vector<std::pair<engine::Handle<engine::Collider>, bool>> colliders;  // with their enabled state
  bool isKinematic = false;
  bool cube = false;
  engine::Handle<CharacterBehavior> figure;
};

/// A tower section and the indices (into the bodies) of the ones it throws.
struct SectionPlan {
  engine::Handle<engine::Transform> section;
  std::vector<size_t> bodies;
  std::vector<size_t> thrown;
  TeleportPoint* from = nullptr;  // the point that streams it in
};

class LevelResetTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(PlayThroughOpening());
    TakeLiveGame();
    handler = engine::FindObjectOfType<NestedTowerHandler>();
    observer = engine::FindObjectOfType<TeleportWinObserver>();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(observer, nullptr);
    for (const auto& f : manifest["figures"]) (f["kind"] == "zombie" ? zombies : humans)++;
    RecordStart();
    ASSERT_NO_FATAL_FAILURE(PlanSections());
    // Both resets raise it once the counters are refilled, before the blocks go back.
    resetToken = NestedTowerHandler::OnClearWarnings->Subscribe([this] {
      ++resets;
      knockedOffAtReset.push_back(KnockedSectionsOff());
    });
  }
  void TearDown() override {
    NestedTowerHandler::OnClearWarnings->Unsubscribe(resetToken);
    GameSceneFixture::TearDown();
  }

  // Every body below "Towers", streamed out or not: transforms keep their
  // pose while a section is off, so the start pose is the authored one.
  void RecordStart() {
    for (engine::Rigidbody* rb : handler->gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) {
      BodyStart b;
      b.rb = rb;
      engine::GameObject* go = rb->gameObject();
      b.name = go->name();
      b.parent = rb->transform()->parent();
      b.activeSelf = go->activeSelf();
      b.position = rb->transform()->position();
      b.rotation = rb->transform()->rotation();
      for (engine::Collider* c : go->GetComponentsInChildren<engine::Collider>(true))
        b.colliders.emplace_back(c, c->enabled());
      b.isKinematic = rb->isKinematic();
      b.cube = b.name.find("Cube") != std::string::npos && go->GetComponent<engine::BoxCollider>();
      b.figure = go->GetComponent<CharacterBehavior>();
      bodies.push_back(std::move(b));
    }
  }

  // Per section: its bodies, the third it throws (the highest of its back
  // row, the towers farther from the corridor, thrown outwards so that the
  // front row with its human stands), and the nearest point, which streams it.
  void PlanSections() {
    std::vector<TeleportPoint*> points = engine::FindObjectsOfType<TeleportPoint>(true);
    for (auto& h : handler->Structures) {
      engine::Transform* s = h.get();
      ASSERT_NE(s, nullptr);
      SectionPlan plan;
      plan.section = s;
      for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].rb.get()->transform()->IsChildOf(s)) plan.bodies.push_back(i);
      ASSERT_FALSE(plan.bodies.empty()) << s->gameObject()->name();
      std::vector<size_t> back;
      for (size_t i : plan.bodies)
        if (std::fabs(bodies[i].position.x) > std::fabs(s->position().x)) back.push_back(i);
      std::stable_sort(back.begin(), back.end(),
                       [&](size_t a, size_t b) { return bodies[a].position.y > bodies[b].position.y; });
      const size_t third = (plan.bodies.size() + 2) / 3;
      ASSERT_GE(back.size(), third) << s->gameObject()->name();
      plan.thrown.assign(back.begin(), back.begin() + static_cast<std::ptrdiff_t>(third));
      float nearest = 1e9f;
      for (TeleportPoint* p : points) {
        const float d = Vector3::Distance(p->transform()->position(), s->position());
        if (d < nearest) nearest = d, plan.from = p;
      }
      ASSERT_LT(nearest, NestedTowerHandler::StreamRadius(plan.from->transform()->position()))
          << s->gameObject()->name() << " is streamed in by no point";
      sections.push_back(plan);
    }
  }

  /// The points to visit, nearest to the start first, so the sections knocked
  /// last are farthest from it and stream out while their blocks still fall.
  std::vector<TeleportPoint*> Tour() const {
    std::vector<TeleportPoint*> tour;
    for (const SectionPlan& s : sections)
      if (std::find(tour.begin(), tour.end(), s.from) == tour.end()) tour.push_back(s.from);
    const Vector3 start = PointNamed("TeleportStart")->transform()->position();
    std::stable_sort(tour.begin(), tour.end(), [&](TeleportPoint* a, TeleportPoint* b) {
      return Vector3::Distance(a->transform()->position(), start) <
             Vector3::Distance(b->transform()->position(), start);
    });
    return tour;
  }

  void Throw(const SectionPlan& s) {
    const float outward = s.section.get()->position().x > 0 ? 1.0f : -1.0f;
    for (size_t i : s.thrown) {
      engine::Rigidbody* rb = bodies[i].rb.get();
      rb->SetVelocity({outward * kThrowOutward, kThrowUp, 0});
      rb->SetAngularVelocity({0, 0, -outward * 2.0f});
    }
  }

  /// One ball of the game's (not the player's: the count stays) into the
  /// foot of the section's tallest back tower, from between the rows: the hit
  /// blocks take the post-hit material, which the reset must take back.
  bool Shoot(const SectionPlan& s) {
    const float outward = s.section.get()->position().x > 0 ? 1.0f : -1.0f;
    const BodyStart& top = bodies[s.thrown.front()];
    const Vector3 target{top.position.x, top.position.y * 0.25f, top.position.z};
    auto* factory = engine::FindObjectOfType<BallFactory>();
    if (!factory) return false;
    for (float d = 0.6f; d < 2.5f; d += 0.2f) {
      const Vector3 from = target - Vector3{outward * d, 0, 0};
      if (!engine::Physics::OverlapSphere(from, 0.15f).empty()) continue;
      Ball* ball = factory->CreateBall(from, {outward, 0, 0});
      if (!ball) return false;
      if (auto* rb = ball->GetComponent<engine::Rigidbody>()) rb->SetMass(ds->Ball_Mass);
      if (auto* sphere = ball->GetComponent<engine::SphereCollider>()) sphere->SetMaterial(ds->Ball_PhyMat);
      ball->LaunchBall({outward, 0, 0}, ds->Ball_Velocity, ds->currentSpeedIterator, false);
      return true;
    }
    return false;
  }

  /// Goes round the points; at each, throws the sections it streams in and shoots one ball at each.
  void KnockEverySection() {
    for (TeleportPoint* p : Tour()) {
      p->TeleportToThis(PlayerController::RotationType::NoRot, false);
      Seconds(NestedTowerHandler::kStreamDelay + 0.05f);
      for (const SectionPlan& s : sections) {
        if (s.from != p) continue;
        ASSERT_TRUE(s.section.get()->gameObject()->activeInHierarchy()) << s.section.get()->gameObject()->name();
        Throw(s);
        ASSERT_TRUE(Shoot(s)) << s.section.get()->gameObject()->name();
      }
      Seconds(kInFlightAtLeave);
    }
    // Nothing so far may have ended the level: the loss below is the ending.
    ASSERT_FALSE(TeleportWinObserver::PlayingEndAnimation);
  }

  /// Sections switched off (streamed out) with bodies out of place.
  int KnockedSectionsOff() const {
    int n = 0;
    for (const SectionPlan& s : sections) {
      if (s.section.get()->gameObject()->activeSelf()) continue;
      n += std::any_of(s.bodies.begin(), s.bodies.end(), [&](size_t i) {
        return Vector3::Distance(bodies[i].rb.get()->transform()->position(), bodies[i].position) > kPoseTolerance;
      });
    }
    return n;
  }

  /// The thrown bodies of every section have left their place, and balls hit blocks.
  void ExpectEverySectionKnocked() const {
    const int postHit = static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [&](const BodyStart& b) {
      auto* box = b.cube ? b.rb.get()->GetComponent<engine::BoxCollider>() : nullptr;
      return box && box->material() == ds->PostHit_PhyMat;
    }));
    EXPECT_GT(postHit, 0) << "blocks hit by a ball";
    for (const SectionPlan& s : sections) {
      size_t moved = 0;
      for (size_t i : s.bodies)
        if (Vector3::Distance(bodies[i].rb.get()->transform()->position(), bodies[i].position) > kPoseTolerance)
          ++moved;
      EXPECT_GE(moved, s.thrown.size()) << s.section.get()->gameObject()->name();
    }
  }

  /// The BALLS loss as a player reaches it: 25 shots into the sky, then the
  /// trigger once more; the end view skipped with the trigger. Returns once
  /// the ending's reset has refilled the balls.
  void LoseByBalls() {
    AimUp();
    for (int i = 0; i < 30 && ds->Balls > 0; ++i) Press();
    ASSERT_EQ(ds->Balls, 0);
    Hold(true);
    Frames(1);
    Hold(false);
    ASSERT_TRUE(TeleportWinObserver::PlayingEndAnimation);
    ASSERT_EQ(Losses(), 1);
    for (int i = 0; i < 10 * 72 && !observer->WinLoseAnimation.get(); ++i) Frames(1);
    ASSERT_NE(observer->WinLoseAnimation.get(), nullptr) << "the lose view";
    Press();  // skips the end view
    ASSERT_TRUE(StepUntilResets(1, 5.0f)) << "the ending's reset";
  }

  /// The full reset through the developer tools' canvas: Confirm under the pointer.
  void ConfirmFullReset() {
    auto* tools = engine::FindObjectOfType<DevTools>(true);
    ASSERT_NE(tools, nullptr);
    tools->Open();
    Frames(2);
    engine::GameObject* confirm = engine::GameObject::Find("ResetConfirm");
    ASSERT_NE(confirm, nullptr);
    AimAt(confirm->transform()->position());
    Press();
    ASSERT_TRUE(StepUntilResets(2, 1.0f)) << "the full reset";
  }

  void AimUp() {
    const engine::xr::Pose* pose = devices().fedControllerPose(engine::xr::Hand::Right);
    devices().SetControllerPose(engine::xr::Hand::Right, {pose->position, Quaternion::Euler(-60, 0, 0)});
    Frames(2);
  }

  /// Steps until the level reset has run `count` times in all, at most seconds.
  bool StepUntilResets(int count, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 72) && resets < count; ++i) Frames(1);
    return resets == count;
  }

  /// In the frame of a reset: the counters refilled and every clock at 9:59, running.
  void ExpectCountersAndClocks(const char* after) const {
    EXPECT_EQ(ds->Balls, 25) << after;
    EXPECT_EQ(ds->Lives, 3) << after;
    EXPECT_EQ(ds->BadGuysRemaining, zombies) << after;
    EXPECT_EQ(ds->GoodGuysRemaining, humans) << after;
    std::vector<timer*> clocks = engine::FindObjectsOfType<timer>();
    EXPECT_FALSE(clocks.empty());
    for (timer* t : clocks) {
      EXPECT_EQ(timer::Label(t->minutes, t->seconds), "9:59") << after << ": " << t->gameObject()->name();
      EXPECT_FALSE(t->IsPaused) << after << ": " << t->gameObject()->name();
    }
  }

  static bool Simulated(const BodyStart& b) {
    const engine::Rigidbody* rb = b.rb.get();
    return rb && !b.isKinematic && rb->gameObject()->activeInHierarchy();
  }

  /// Steps until every simulated body sleeps, at most kSleepWithin; the
  /// seconds it took. The restored poses reach the physics in the step after
  /// the reset, which wakes the bodies, and the reset damps them for a second
  /// after: sleep counts from the end of that second on.
  float StepUntilAsleep() {
    const int settle = static_cast<int>(1.0f * 72) + 1;
    Frames(settle);
    int frames = settle;
    auto awake = [&] {
      return std::any_of(bodies.begin(), bodies.end(),
                         [](const BodyStart& b) { return Simulated(b) && !b.rb.get()->IsSleeping(); });
    };
    while (awake() && frames < static_cast<int>(kSleepWithin * 72)) {
      Frames(1);
      ++frames;
    }
    return static_cast<float>(frames) / 72.0f;
  }

  /// What is wrong with one body, empty when nothing.
  std::vector<std::string> Faults(const BodyStart& b) const {
    std::vector<std::string> out;
    engine::Rigidbody* rb = b.rb.get();
    if (!rb || rb->gameObject()->isDestroyed()) return {"destroyed"};
    engine::GameObject* go = rb->gameObject();
    engine::Transform* t = rb->transform();
    if (t->parent() != b.parent.get()) out.push_back("parent changed");
    if (go->activeSelf() != b.activeSelf) out.push_back(std::string("active ") + (go->activeSelf() ? "on" : "off"));
    const float off = Vector3::Distance(t->position(), b.position);
    if (off > kPoseTolerance) out.push_back("off by " + std::to_string(off) + " m");
    const float turned = Quaternion::Angle(t->rotation(), b.rotation);
    if (turned > kAngleTolerance) out.push_back("turned by " + std::to_string(turned) + " deg");
    for (const auto& [c, enabled] : b.colliders) {
      if (!c.get())
        out.push_back("a collider destroyed");
      else if (c.get()->enabled() != enabled)
        out.push_back("collider on \"" + c.get()->gameObject()->name() + "\" " + (enabled ? "off" : "on"));
    }
    if (b.cube)
      if (auto* box = go->GetComponent<engine::BoxCollider>(); box && box->material() != ds->PreHit_PhyMat)
        out.push_back("not the pre-hit material");
    if (const CharacterBehavior* f = b.figure.get(); f && f->m_knockedDown) out.push_back("still knocked down");
    if (Simulated(b) && !rb->IsSleeping())
      out.push_back("awake at " + std::to_string(rb->velocity().magnitude()) + " m/s");
    return out;
  }

  /// Every body checked; one failure naming every body at fault.
  void ExpectLevelAsBuilt(const std::string& after) const {
    std::ostringstream table;
    int failed = 0;
    for (const BodyStart& b : bodies) {
      std::vector<std::string> f = Faults(b);
      if (f.empty()) continue;
      ++failed;
      table << "\n  " << b.name << ":";
      for (const std::string& s : f) table << " " << s << ";";
    }
    EXPECT_EQ(failed, 0) << after << ", " << failed << " of " << bodies.size()
                         << " bodies are not as built:" << table.str();
  }

  /// Switches every section on, as the level loads them.
  void AllSectionsOn() {
    for (auto& s : handler->Structures)
      if (engine::Transform* t = s.get()) t->gameObject()->SetActive(true);
  }

  NestedTowerHandler* handler = nullptr;
  TeleportWinObserver* observer = nullptr;
  int zombies = 0, humans = 0;
  std::vector<BodyStart> bodies;
  std::vector<SectionPlan> sections;
  int resets = 0;
  std::vector<int> knockedOffAtReset;  // per reset: KnockedSectionsOff as it began
  engine::EventToken resetToken = 0;
};

TEST_F(LevelResetTest, EveryKnockedSectionStandsAsBuiltAfterALossAndAFullReset) {
  ASSERT_NO_FATAL_FAILURE(KnockEverySection());
  ExpectEverySectionKnocked();
  EXPECT_GT(ds->badGuysCountedRemaining, 0) << "figures were knocked down";

  ASSERT_NO_FATAL_FAILURE(LoseByBalls());
  EXPECT_GT(knockedOffAtReset.at(0), 0) << "the ending's reset meets knocked sections that are streamed out";
  ExpectCountersAndClocks("the ending's reset");
  float slept = StepUntilAsleep();
  EXPECT_LT(slept, kSleepWithin) << "after the ending's reset";
  ExpectLevelAsBuilt("after the ending's reset");
  for (int i = 0; i < 30 * 72 && TeleportWinObserver::PlayingEndAnimation; ++i) Frames(1);
  ASSERT_FALSE(TeleportWinObserver::PlayingEndAnimation);

  // Knocked over again, and a shot, so that the full reset has the towers and
  // the count to put back; it starts where the round ends, far from the start.
  Seconds(2.0f);
  ASSERT_NO_FATAL_FAILURE(KnockEverySection());
  ExpectEverySectionKnocked();
  AimUp();
  Press();
  ASSERT_EQ(ds->Balls, 24);
  ASSERT_NO_FATAL_FAILURE(ConfirmFullReset());
  EXPECT_GT(knockedOffAtReset.at(1), 0) << "the full reset meets knocked sections that are streamed out";
  ExpectCountersAndClocks("the full reset");
  slept = StepUntilAsleep();
  EXPECT_LT(slept, kSleepWithin) << "after the full reset";
  ExpectLevelAsBuilt("after the full reset");

  // The sections the start point leaves off come back asleep where they stand.
  AllSectionsOn();
  Seconds(1.0f);
  ExpectLevelAsBuilt("after the full reset, every section on again");
}

}  // namespace
}  // namespace game::test
