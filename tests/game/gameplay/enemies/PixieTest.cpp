// The pixies on small scenes: the ambush pixie from the real template (rise
// and speed from the release distance, growth, the collider's delay, the
// flight past the player with its one moan, the bounds, the ending, no rig),
// the gallery pixie's drops, fade and removal with its faults (no material,
// no observer), the gallery pixie as the game scene has it, and the circling
// pixie's knock-out call.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/enemies/AmbushPixieAI.h"
#include "game/gameplay/enemies/FlyingPixie.h"
#include "game/gameplay/enemies/TutorialPixie.h"
#include "game/gameplay/pickups/Pickup.h"
#include "game/gameplay/tutorial/GalleryTutorial.h"
#include "game/gameplay/tutorial/TutorialObj_Observer.h"
#include "tests/game/core/support/Opening.h"
#include "tests/game/gameplay/support/GameSceneFixture.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using engine::Vector3;

/// An animator with the pixies' controller (its "WasShot" and "ShouldRespawn").
engine::anim::Animator* PixieAnimator(engine::GameObject* go) {
  std::string err;
  auto controller = engine::anim::AnimatorController::LoadAsset(engine::Assets::Root() + "/anim/Pixie.json", err);
  // ASSERT_* cannot be used in a function that returns a value, so a failed load is reported with
  // the loader's message and the helper carries on.
  EXPECT_NE(controller, nullptr) << err;
  auto* a = go->AddComponent<engine::anim::Animator>();
  a->SetController(controller);
  return a;
}

// Looks a template up by name. A name that does not resolve fails the test with the loader's
// message, but the reference is still returned, so the Instantiate that follows runs either way.
engine::TemplateRef Template(const char* name) {
  std::string err;
  engine::TemplateRef t = engine::TemplateRef::Get(name, err);
  EXPECT_TRUE(t) << err;
  return t;
}

class AmbushPixieTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    BuildRig();
    ds = MakeState();
    // The rig stands over the origin at height 1.27, so a test that adds an offset to Rig() sets
    // the release distance exactly.
    pc->transform()->SetPosition({0, 1.27f, 0});
    Frames(1);
  }
  /// The level's pixie, created where a figure fell, as the figure creates it.
  AmbushPixieAI* Release(Vector3 at, bool spawn = true) {
    // Creation and Spawn are separate steps. With spawn false the pixie stays as its creation left
    // it, which the growth and ending tests need. The false given to Spawn asks for the level's
    // pixie, not the gallery's waiting one.
    engine::GameObject* go = engine::Instantiate(Template("AmbushPixie"), at, engine::Quaternion::identity());
    auto* p = go->GetComponent<AmbushPixieAI>();
    if (spawn) p->Spawn(false);
    return p;
  }
  Vector3 Rig() const { return pc->transform()->position(); }
  DataStorage* ds = nullptr;
};

TEST_F(AmbushPixieTest, TheRiseAndTheSpeedFollowTheReleaseDistanceWithinTheirBounds) {
  // The rows fit a rise of half the distance, capped at 60, and a speed of a tenth of the
  // distance, held between 8 and 20. At 30 the tenth is only 3, so the speed is 8; at 150 half
  // would be 75, so the rise is 60 while the speed is 15; at 300 both upper bounds apply.
  struct Case {
    float distance, rise, speed;
  } cases[] = {{4, 2, 8}, {30, 15, 8}, {150, 60, 15}, {300, 60, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // Released at the rig's own height and straight along z, so the distance between them is
    // exactly the row's value.
    const Vector3 at = Rig() + Vector3{0, 0, c.distance};
    AmbushPixieAI* p = Release(at);
    EXPECT_NEAR(p->initialAscentionLocation.y - at.y, c.rise, 1e-3f);
    EXPECT_NEAR(p->initialAscentionLocation.x, at.x, 1e-4f);
    EXPECT_NEAR(p->initialAscentionLocation.z, at.z, 1e-4f);
    EXPECT_NEAR(p->flySpeed, c.speed, 1e-3f);
    EXPECT_TRUE(p->ascending);
    EXPECT_TRUE(p->spawned);
    EXPECT_EQ(p->Stage(), AmbushPixieStage::Rising);
    // The frame after the destroy lets it take effect, so each row starts without the previous
    // pixie.
    engine::Destroy(p->gameObject());
    Frames(1);
  }
}

TEST_F(AmbushPixieTest, ItIsMadeSmallWithItsColliderOffAndGrowsOnceSpawned) {
  AmbushPixieAI* p = Release({0, 2, 30}, false);
  // The full size has to come from the component, because the transform already holds the shrunken
  // scale at this point.
  const Vector3 full = p->initialScaleAmount;
  EXPECT_GT(full.x, p->shrunkenScaleAmount.x);
  EXPECT_EQ(p->transform()->localScale(), p->shrunkenScaleAmount);
  auto* col = p->GetComponentInChildren<engine::Collider>(true);
  ASSERT_NE(col, nullptr);
  EXPECT_FALSE(col->enabled());
  // 36 frames are half a second at 72 Hz. Neither the growth nor the collider may have changed by
  // then, since Spawn has not been called.
  Frames(36);  // unspawned: it keeps its size
  EXPECT_EQ(p->transform()->localScale(), p->shrunkenScaleAmount);
  EXPECT_FALSE(col->enabled());
  p->Spawn(false);
  Frames(1);
  // Growth is measured as the length of the change in the scale vector, not per axis, so one frame
  // adds exactly the rate times the frame time.
  const float grown = Vector3::Distance(p->transform()->localScale(), p->shrunkenScaleAmount);
  EXPECT_NEAR(grown, AmbushPixieAI::kGrowRate * engine::test::kFrame, 1e-4f);
  // Counted from Spawn, about 0.41 s have now passed, enough for the scale to arrive at its full
  // value.
  Seconds(0.4f);  // 0.6 s after creation
  EXPECT_TRUE(col->enabled());
  EXPECT_EQ(p->transform()->localScale(), full);
  // Further frames show that the growth stops at the full size instead of running past it.
  Frames(10);
  EXPECT_EQ(p->transform()->localScale(), full);
}

TEST_F(AmbushPixieTest, ItRisesHomesInMoansOnceAndFliesStraightOnPastThePlayerUntilItLeavesTheBox) {
  const Vector3 at{6, 1.5f, 30};
  AmbushPixieAI* p = Release(at);
  // The handle turns empty once the pixie is destroyed, while the raw pointer would dangle. It
  // therefore ends the loop and guards each use of p after a frame.
  engine::Handle<AmbushPixieAI> h = p;
  const float top = p->initialAscentionLocation.y;
  std::vector<AmbushPixieStage> stages{p->Stage()};
  int moanFrame = -1, passFrame = -1;
  // The huge starting value lets the check on the previous distance hold even if the moan came in
  // the very first frame.
  float moanDistance = 0, previous = 1e9f;
  Vector3 passDirection;
  // Thirty seconds is the upper limit; the loop normally ends earlier, when the pixie is removed.
  for (int f = 0; f < 30 * 72 && h; ++f) {
    // The step decides on the distance at the start of its frame.
    const float r = Vector3::Distance(Rig(), p->transform()->position());
    // Read before the frame so that the change from silent to moaning can be seen across it.
    const bool moaned = p->playing;
    Frames(1);
    // The frame just run may have removed the pixie, and everything below reads through p.
    if (!h) break;
    // Only changes are recorded, so the list ends up as the order of stages, however many frames
    // each one lasts.
    if (p->Stage() != stages.back()) stages.push_back(p->Stage());
    if (!moaned && p->playing) {
      moanFrame = f;
      moanDistance = r;
      EXPECT_TRUE(p->moanAudioSource->isPlaying());
      // At this point previous is the distance one frame before r. With r below the moan distance
      // and previous not below it, the moan began in the first frame that started within range.
      EXPECT_GE(previous, AmbushPixieAI::kMoanDistance);
    }
    previous = r;
    if (p->Stage() == AmbushPixieStage::Rising) {
      EXPECT_LE(p->transform()->position().y, top + 1e-3f);
    }
    if (p->Stage() == AmbushPixieStage::Passing) {
      // The direction at the first passing frame is kept as the reference; homing may turn the
      // pixie up to then, but each later frame must match it exactly.
      if (passFrame < 0) {
        passFrame = f;
        passDirection = p->currentDirection;
      }
      EXPECT_EQ(p->currentDirection, passDirection);  // it no longer turns
    }
  }
  EXPECT_FALSE(h) << "the passing pixie was never removed";
  // Comparing the whole list proves that no stage is skipped, repeated or returned to.
  EXPECT_EQ(stages, (std::vector<AmbushPixieStage>{AmbushPixieStage::Rising, AmbushPixieStage::Homing,
                                                   AmbushPixieStage::Passing}));
  // A moan frame of -1 means it never moaned; stopping here keeps the comparisons below from
  // passing or failing on unset values.
  ASSERT_GE(moanFrame, 0);
  EXPECT_LT(moanDistance, AmbushPixieAI::kMoanDistance);
  EXPECT_GT(passFrame, moanFrame);
  // Aimed below the rig, it passes downward and leaves through the floor of the box.
  EXPECT_LT(passDirection.y, 0.0f);
}

TEST_F(AmbushPixieTest, APassingPixieIsRemovedOnlyBelowTheBoxOrOutsideItsXRangeUnlessTheFullBoxIsAsked) {
  // Each row starts just inside one face of the box and heads straight out through it. The last
  // two rows repeat the upward and z exits with the full box asked for, and only the flag turns
  // "kept" into "removed".
  struct Case {
    const char* what;
    Vector3 at, direction;
    bool fullBox, removed;
  } cases[] = {
      {"below the floor", {0, -4.9f, 0}, {0, -1, 0}, false, true},
      {"past x 30", {29.9f, 2, 0}, {1, 0, 0}, false, true},
      {"past x -30", {-29.9f, 2, 0}, {-1, 0, 0}, false, true},
      {"up above the box", {0, 14.9f, 0}, {0, 1, 0}, false, false},
      {"out along z", {0, 2, 49.9f}, {0, 0, 1}, false, false},
      {"up above the box, full box", {0, 14.9f, 0}, {0, 1, 0}, true, true},
      {"out along z, full box", {0, 2, 49.9f}, {0, 0, 1}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AmbushPixieAI* p = Release(c.at);
    engine::Handle<AmbushPixieAI> h = p;
    // Spawn has set the pixie rising, so these fields must be written after Release. Together they
    // put it straight into its final pass, with the row's direction in place of one worked out by
    // homing.
    p->ascending = false;
    p->movementFinalized = true;
    p->currentDirection = c.direction;
    p->removeOutsideFullMapBox = c.fullBox;
    // One second is ample: the lowest release speed is 8 units a second and the start lies a
    // fraction of a unit from the edge.
    Frames(72);
    EXPECT_EQ(!h, c.removed);
    // Rows that expect the pixie to survive must clear it themselves; p may be used here only
    // because the handle is still live.
    if (h) engine::Destroy(p->gameObject());
    Frames(1);
  }
}

TEST_F(AmbushPixieTest, AnEndingRemovesEveryPixieInOneFrameAndLeavesNoHandlerBehind) {
  // Other objects may already listen to this event, so the counts are compared with this starting
  // value and not with zero.
  const int before = TeleportWinObserver::OnEndingDestroyManagement->Count();
  std::vector<engine::Handle<AmbushPixieAI>> pixies;
  for (float z : {5.f, 20.f, 60.f}) pixies.emplace_back(Release({0, 2, z}));
  pixies.emplace_back(Release({3, 2, 3}, false));  // not yet spawned: it goes too
  // All four are counted, the unspawned one included, so a pixie subscribes when it is created and
  // not when it spawns.
  EXPECT_EQ(TeleportWinObserver::OnEndingDestroyManagement->Count(), before + 4);
  Frames(5);
  TeleportWinObserver::OnEndingDestroyManagement->Raise();
  Frames(1);
  for (auto& h : pixies) EXPECT_FALSE(h);
  // Back at the starting count: each pixie took its handler off as it went, so a later ending
  // cannot call into a destroyed one.
  EXPECT_EQ(TeleportWinObserver::OnEndingDestroyManagement->Count(), before);
}

TEST_F(AmbushPixieTest, AGalleryHumansPixieIsLiftedAndWaitsWhereItIs) {
  const Vector3 at{1, 1.5f, 6};
  engine::GameObject* go = engine::Instantiate(Template("AmbushPixieTut"), at, engine::Quaternion::Euler(0, 180, 0));
  auto* p = go->GetComponent<AmbushPixieAI>();
  // Taken before Spawn, to show that the gallery's variant is neither shrunk nor grown by it.
  const Vector3 size = go->transform()->localScale();
  // With true, Spawn lifts the pixie at once and leaves spawned false, so the flight never starts.
  // From y 1.5 it goes to 1.9.
  p->Spawn(true);
  EXPECT_TRUE(p->tutorialPixie);
  EXPECT_FALSE(p->spawned);
  EXPECT_NEAR(go->transform()->position().y, at.y + AmbushPixieAI::kTutorialLift, 1e-5f);
  // Two seconds of waiting show that the lift happens once and is not followed by any drift.
  Frames(144);
  EXPECT_NEAR(Vector3::Distance(go->transform()->position(), at + Vector3{0, 0.4f, 0}), 0.0f, 1e-5f);
  EXPECT_EQ(go->transform()->localScale(), size);
  EXPECT_GT(size.x, 0.3f);  // a target the size of the gallery's
}

class PixieNoRigTest : public GameplayFixture {};

TEST_F(PixieNoRigTest, SpawnWithoutAPlayerControllerWarnsAndStaysUnspawned) {
  // The state object is still made, so the missing rig is the condition under test.
  MakeState();
  engine::GameObject* go = engine::Instantiate(Template("AmbushPixie"), {0, 2, 10}, engine::Quaternion::identity());
  auto* p = go->GetComponent<AmbushPixieAI>();
  p->Spawn(false);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no PlayerController in the scene"), 1);
  EXPECT_FALSE(p->spawned);
  EXPECT_FALSE(p->ascending);
  // A second of frames confirms that the failed spawn leaves the pixie hanging exactly where it
  // was created.
  Frames(72);
  EXPECT_NEAR(Vector3::Distance(go->transform()->position(), {0, 2, 10}), 0.0f, 1e-6f);
}

// ---------------------------------------------------------------- gallery pixie

class GalleryPixieTest : public GameplayFixture {
 protected:
  void SetUp() override {
    GameplayFixture::SetUp();
    BuildRig();
    // The player is kept far from the pixies at (0, 2, 6); these tests deliver their hits by
    // calling the collision handler themselves.
    pc->transform()->SetPosition({40, 0, 40});
    ds = MakeState();
    gallery = engine::GameObject::Create("Gallery")->AddComponent<GalleryTutorial>();
    ball = engine::GameObject::Create("Ball");
    ball->SetTag("Ball");
    ball->transform()->SetPosition({20, 20, 20});
    ball->AddComponent<engine::SphereCollider>();
  }
  /// A gallery pixie as the scene has one: the pixie object, its model with the target,
  /// the gallery's observer, a solid sphere, a blended material and an animator.
  TutorialPixie* Pixie(std::vector<const char*> drops, bool material = true, bool observer = true) {
    engine::GameObject* root = engine::GameObject::Create("GalleryPixie");
    root->transform()->SetPosition({0, 2, 6});
    root->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0));
    // The model is built inactive and switched on only when complete, so its start-up finds the
    // material, drops and observer already there. Adding parts after SetActive would bring on the
    // warnings for missing ones.
    engine::GameObject* model = MakeInactive("Model");
    // With false the model keeps its local pose, so it takes on the root's place and its half
    // turn, and its forward points along -z.
    model->transform()->SetParent(root->transform(), false);
    model->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    if (material) {
      auto* r = model->AddComponent<engine::render::MeshRenderer>();
      r->SetSharedMaterial(std::make_shared<engine::render::Material>());
    }
    PixieAnimator(model);
    auto* tp = model->AddComponent<TutorialPixie>();
    for (const char* d : drops) tp->DropTemplate.push_back(Template(d));
    if (observer) model->AddComponent<TutorialObj_Observer>()->tutorialManager = gallery;
    model->SetActive(true);
    Frames(1);
    return tp;
  }
  // Calls the handler directly, without physics. Each hit makes a new ball because the pixie
  // consumes the one that strikes it.
  void Hit(TutorialPixie* p) {
    engine::GameObject* b = engine::GameObject::Create("Ball");
    b->SetTag("Ball");
    engine::Collision c;
    c.gameObject = b;
    p->OnCollisionEnter(c);
  }
  std::vector<Pickup*> Drops() const {
    std::vector<Pickup*> out;
    // A pickup marked for destruction can still be found until the frame ends, so those are left
    // out of the count.
    for (auto* pk : engine::FindObjectsOfType<Pickup>())
      if (!pk->isDestroyed()) out.push_back(pk);
    return out;
  }
  DataStorage* ds = nullptr;
  GalleryTutorial* gallery = nullptr;
  engine::GameObject* ball = nullptr;
};

TEST_F(GalleryPixieTest, DropsStandAlongItsForwardAndHeartsAreTossedOffIt) {
  // A single drop stands 0.025 along the forward and is tossed straight. With more, the first is
  // at -0.225 and -10 degrees, and each further one adds 0.5 and 20 degrees: the third is at 0.775
  // and 30. The row of three is not centred again.
  struct Case {
    std::vector<const char*> drops;
    std::vector<float> offsets, angles;
  } cases[] = {
      {{"HeartDrop"}, {0.025f}, {0}},
      {{"HeartDrop", "HeartDrop"}, {-0.225f, 0.275f}, {-10, 10}},
      // A dropped ball pickup is flagged IsHeart as well (it is a drop), so it is tossed too.
      {{"BulletDrop", "HeartDrop", "TutorialHeartDrop"}, {-0.225f, 0.275f, 0.775f}, {-10, 10, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drops.size());
    TutorialPixie* p = Pixie(c.drops);
    const Vector3 at = p->transform()->position(), fwd = p->transform()->forward();
    // Called without a hit, so the pixie itself stays on the gallery's list; it is the 1 in the
    // count below.
    p->DropItems(fwd);
    std::vector<Pickup*> drops = Drops();
    ASSERT_EQ(drops.size(), c.drops.size());
    std::vector<float> angles;
    for (size_t i = 0; i < drops.size(); ++i) {
      const Vector3 d = drops[i]->transform()->position() - at;
      EXPECT_NEAR(Vector3::Dot(d, fwd), c.offsets[i], 1e-4f);
      // What remains after removing the part along the forward must be zero: no drop is shifted
      // sideways or in height.
      EXPECT_NEAR((d - fwd * Vector3::Dot(d, fwd)).magnitude(), 0.0f, 1e-4f);
      EXPECT_EQ(drops[i]->transform()->rotation(), engine::Quaternion::identity());
      // No frame has run since the drop, so this is the toss velocity itself, before gravity can
      // bend it.
      const Vector3 v = drops[i]->m_rigidBody->velocity();
      EXPECT_NEAR(v.magnitude(), Pickup::kTossSpeed, 1e-3f);
      angles.push_back(Vector3::SignedAngle(fwd, v, Vector3::up()));
    }
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 1e-2f);
    // Every drop waits for the gallery too.
    EXPECT_EQ(gallery->ObjectsRemaining.size(), 1 + drops.size());
    for (Pickup* d : drops) engine::Destroy(d->gameObject());
    // Destroying the parent takes the model with it. The next row's count holds only if the pixie
    // and its drops have left the gallery's list by then.
    engine::Destroy(p->transform()->parent()->gameObject());
    Frames(1);
  }
}

TEST_F(GalleryPixieTest, TheFirstBallIsConsumedAndDropsOnceThenThePixieFadesAndItsParentGoes) {
  TutorialPixie* p = Pixie({"HeartDrop", "BulletDrop"});
  engine::Handle<engine::GameObject> parent = p->transform()->parent()->gameObject();
  engine::GameObject* b = engine::GameObject::Create("Ball");
  b->SetTag("Ball");
  engine::Handle<engine::GameObject> first = b;
  engine::Collision c;
  c.gameObject = b;
  p->OnCollisionEnter(c);
  Frames(1);
  EXPECT_FALSE(first);
  EXPECT_TRUE(p->m_animator->GetBool("WasShot"));
  EXPECT_FALSE(p->GetComponent<engine::Collider>()->enabled());
  EXPECT_EQ(Drops().size(), 2u);
  // Off the gallery's list itself, its two drops on it.
  ASSERT_EQ(gallery->ObjectsRemaining.size(), 2u);
  for (auto& o : gallery->ObjectsRemaining) EXPECT_NE(o.get()->gameObject(), p->gameObject());
  // With its collider off no second ball reaches it; one that did would drop again, which this does not test.
  const std::shared_ptr<engine::render::Material> m = p->m_Material;
  // The test's own shared pointer keeps the material alive after the pixie is gone, so its final
  // alpha can still be read.
  ASSERT_NE(m, nullptr);
  // The two waits bracket the fade: still above the threshold about 0.5 s after the hit, and
  // through it, with the parent removed, by about 0.8 s.
  Seconds(0.5f);
  EXPECT_TRUE(parent);
  EXPECT_GT(m->color().a, TutorialPixie::kGoneAlpha);
  Seconds(0.3f);
  EXPECT_FALSE(parent);
  EXPECT_LE(m->color().a, TutorialPixie::kGoneAlpha);
}

TEST_F(GalleryPixieTest, ItsFadeActsOnItsOwnCopyOfTheSharedMaterial) {
  auto shared = std::make_shared<engine::render::Material>();
  TutorialPixie* a = Pixie({});
  TutorialPixie* b = Pixie({});
  for (TutorialPixie* p : {a, b}) p->GetComponent<engine::render::MeshRenderer>()->SetSharedMaterial(shared);
  // Pixie() already ran this once with a separate material. It is run again so that each pixie
  // takes its copy from the material they now share.
  a->OnCreate();
  b->OnCreate();
  Hit(a);
  Seconds(1.0f);
  EXPECT_NEAR(shared->color().a, 1.0f, 1e-6f);
  EXPECT_NEAR(b->m_Material->color().a, 1.0f, 1e-6f);
}

TEST_F(GalleryPixieTest, WithoutAMaterialItWarnsAndItsParentGoesAtOnceWhenShot) {
  TutorialPixie* p = Pixie({}, false);
  // Logged while the pixie was being set up, before any hit.
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no renderer with a material"), 1);
  engine::Handle<engine::GameObject> parent = p->transform()->parent()->gameObject();
  Hit(p);
  // With nothing to fade there is no alpha to wait for, so one frame is enough.
  Frames(1);
  EXPECT_FALSE(parent);
}

TEST_F(GalleryPixieTest, WithoutAnObserverItWarnsAndStillDropsAndGoes) {
  TutorialPixie* p = Pixie({"HeartDrop"}, true, false);
  engine::Handle<engine::GameObject> parent = p->transform()->parent()->gameObject();
  Hit(p);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no TutorialObj_Observer"), 1);
  EXPECT_EQ(Drops().size(), 1u);
  EXPECT_TRUE(gallery->ObjectsRemaining.empty());  // it knows no gallery to enlist its drop with
  // Only the gallery's bookkeeping is lost without the observer; the fade and the removal of the
  // parent still run their course.
  Seconds(1.0f);
  EXPECT_FALSE(parent);
}

// ---------------------------------------------------------------- the gallery's pixies as the scene has them

class GalleryPixieSceneTest : public GameSceneFixture {};

TEST_F(GalleryPixieSceneTest, AShotGalleryPixieDropsGalleryPickupsThatTheGalleryWaitsForAndGoes) {
  // Lets the real opening run for up to 20 s and stops as soon as the gallery is reached.
  for (int i = 0; i < 20 * 72 && !OpeningReached("gallery"); ++i) Frames(1);
  ASSERT_TRUE(OpeningReached("gallery"));
  TakeLiveGame();
  auto* gallery = engine::FindObjectOfType<GalleryTutorial>();
  engine::GameObject* model = engine::GameObject::Find("GalleryPixie_01_Model");
  ASSERT_NE(model, nullptr);
  auto* pixie = model->GetComponent<TutorialPixie>();
  ASSERT_NE(pixie, nullptr);
  ASSERT_NE(pixie->m_Material, nullptr);
  engine::Handle<engine::GameObject> parent = engine::GameObject::Find("GalleryPixie_01");
  // The scene fills the list itself, so the hit is judged by the change: one off for the pixie,
  // two on for its drops.
  const size_t listed = gallery->ObjectsRemaining.size();
  engine::GameObject* b = engine::GameObject::Create("Ball");
  b->SetTag("Ball");
  engine::Collision c;
  c.gameObject = b;
  pixie->OnCollisionEnter(c);
  Frames(1);
  // Off the list, its two drops on it; the other pixie keeps its full opacity.
  EXPECT_EQ(gallery->ObjectsRemaining.size(), listed - 1 + 2);
  // The list also holds objects that are not drops, such as the other pixie, so the pickups that
  // were dropped are picked out.
  std::vector<Pickup*> drops;
  for (auto& o : gallery->ObjectsRemaining)
    if (auto* pk = o.get()->GetComponent<Pickup>(); pk && pk->IsDropped()) drops.push_back(pk);
  ASSERT_EQ(drops.size(), 2u);
  for (Pickup* d : drops) EXPECT_TRUE(d->IsTutorial);
  Seconds(0.8f);
  EXPECT_FALSE(parent);
  auto* other = engine::GameObject::Find("GalleryPixie_02_Model")->GetComponent<TutorialPixie>();
  EXPECT_NEAR(other->m_Material->color().a, 1.0f, 1e-6f);
  // The dropped heart counts on the gallery's counter.
  Pickup* heart = drops[0]->IsBullet ? drops[1] : drops[0];
  ds->Lives = 3;
  // The pixie consumed the first ball, so the reused collision needs a live one before the heart
  // is hit.
  engine::GameObject* b2 = engine::GameObject::Create("Ball");
  b2->SetTag("Ball");
  c.gameObject = b2;
  heart->OnCollisionEnter(c);
  EXPECT_EQ(ds->TutHeartCount, 1);
}

// ---------------------------------------------------------------- circling pixie

TEST_F(GalleryPixieTest, ACirclingPixiesKnockOutShowsOnItsModelsAnimatorAndWarnsOnceWithoutOne) {
  auto* holder = engine::GameObject::Create("CirclingPixie")->AddComponent<FlyingPixie>();
  // Two calls without an animator may log only one warning between them.
  holder->OnDeath();
  holder->OnDeath();
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "FlyingPixie"), 1);
  auto* model = PixieAnimator(engine::GameObject::Create("Model"));
  // Assigned after the failed calls, to show that those do not stop a later knock-out from
  // reaching the animator.
  holder->m_modelAnimator = model;
  holder->OnDeath();
  EXPECT_TRUE(model->GetBool("WasShot"));
}

}  // namespace
}  // namespace game::test
