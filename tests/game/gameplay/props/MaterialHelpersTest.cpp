// The material and render-state helpers: texture offsets stepped and drifted
// on the renderer's own material copy, the one-shot render queue and particle
// sorting, the line between two objects and the particle size driver.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/props/AnimatedUVs.h"
#include "game/gameplay/props/ChangeColorTest.h"
#include "game/gameplay/props/DriftingUVs.h"
#include "game/gameplay/props/Line.h"
#include "game/gameplay/props/ParticleSortingLayer.h"
#include "game/gameplay/props/RenderOrderFix.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game::test {
namespace {

using engine::Vector2;
using engine::render::Material;
using engine::render::MeshRenderer;

// Plays small scenes frame by frame and checks what prop components leave on materials, particle
// systems and lines. SetUp makes a new shared material, Drawn puts it in slot 0 of a new mesh
// renderer, and a test then adds a component, sets its fields and lets time run at 72 frames a
// second. Shown reads the slot back, while the fixture's own pointer to the shared material tells
// whether a write stayed on the renderer's copy. Fields have to be set before the first Frames
// call, since a component such as RenderOrderFix does its whole work in that frame.
class MaterialHelpers : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    RegisterAllTypes();
    shared = std::make_shared<Material>();
    shared->SetName("Shared");
  }
  /// An object with a mesh renderer holding the shared material in slot 0.
  MeshRenderer* Drawn(const char* name = "Screen") {
    auto* r = engine::GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(shared);
    return r;
  }
  /// The offset this renderer shows for a texture (its slot 0 as drawn).
  static Vector2 Shown(MeshRenderer* r, const std::string& tex) {
    // The slot holds the shared material at first and the renderer's own copy once a component has
    // written to it, so the offset seen here can differ from the one on shared.
    return r->sharedMaterials()[0]->GetTextureOffset(tex);
  }
  std::shared_ptr<Material> shared;
};

TEST_F(MaterialHelpers, AnimatedUVsStepsOneUnitEveryHalfSecondAfterItsDelay) {
  MeshRenderer* r = Drawn();
  auto* uv = r->gameObject()->AddComponent<AnimatedUVs>();
  // Created in frame 1: StartUpdate comes 2 s later, in frame 145; the first
  // step half a second of counting after that, in frame 180; then every 36 frames.
  struct Step {
    int frame;
    Vector2 offset;
  };
  // The entries come in pairs around a step: the last frame before it and the frame of it. Frame
  // 179 still shows 0 and frame 180 shows 1, so a count that is one frame off fails.
  const Step steps[] = {{144, {0, 0}}, {179, {0, 0}}, {180, {1, 0}}, {215, {1, 0}}, {216, {2, 0}}, {252, {3, 0}}};
  int at = 0;
  for (const Step& s : steps) {
    // The table holds absolute frame numbers, so only the difference is run: 144, then 35, then 1,
    // and so on.
    Frames(s.frame - at);
    at = s.frame;
    EXPECT_EQ(uv->uvOffset(), s.offset) << "frame " << s.frame;
    if (s.frame >= 180) {
      EXPECT_EQ(Shown(r, "_MainTex"), s.offset) << "frame " << s.frame;
    }
  }
  EXPECT_EQ(uv->updating(), true);
  // The renderer's own copy moved; the shared material did not.
  EXPECT_TRUE(r->HasOwnMaterial(0));
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2(0, 0));
}

TEST_F(MaterialHelpers, AnimatedUVsKeepsCountingWhileTheRendererIsOff) {
  MeshRenderer* r = Drawn();
  auto* uv = r->gameObject()->AddComponent<AnimatedUVs>();
  // Calling this directly skips the 2 s delay, so the first step falls in frame 36. The test runs
  // 109 frames in total and ends before the delayed call of frame 145.
  uv->StartUpdate();
  Frames(36);
  ASSERT_EQ(Shown(r, "_MainTex"), Vector2(1, 0));
  r->SetEnabled(false);
  // Two more half seconds take the counter from 1 to 3, while the material keeps the 1 it was last
  // given.
  Frames(72);
  EXPECT_EQ(uv->uvOffset(), Vector2(3, 0));
  EXPECT_EQ(Shown(r, "_MainTex"), Vector2(1, 0));
  r->SetEnabled(true);
  // One frame is enough to catch up. The next step is still 35 frames away, so the offset has to
  // be written without waiting for a step.
  Frames(1);
  EXPECT_EQ(Shown(r, "_MainTex"), Vector2(3, 0));
}

TEST_F(MaterialHelpers, AMissingMaterialSlotMovesNothingAndSaysNothing) {
  MeshRenderer* r = Drawn();
  auto* a = r->gameObject()->AddComponent<AnimatedUVs>();
  // The renderer has slot 0 alone, so 3 lies past the end and the -1 below lies before the start;
  // both bounds need a check.
  a->materialIndex = 3;
  a->StartUpdate();
  auto* d = r->gameObject()->AddComponent<DriftingUVs>();
  d->materialIndex = -1;
  auto* bare = engine::GameObject::Create("NoRenderer")->AddComponent<DriftingUVs>();
  // Frame 36 brings the first step, so 40 frames show that counting goes on even with no slot to
  // write to.
  Frames(40);
  EXPECT_EQ(a->uvOffset(), Vector2(1, 0));
  // A failed slot lookup must not leave a material copy behind as a side effect.
  EXPECT_FALSE(r->HasOwnMaterial(0));
  EXPECT_GT(bare->uvOffset().x, 0.0f);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "material"), 0);
}

TEST_F(MaterialHelpers, DriftingUVsScrollsByItsRatePerSecond) {
  MeshRenderer* r = Drawn();
  auto* d = r->gameObject()->AddComponent<DriftingUVs>();
  // 72 frames make one second, so the offsets below equal the default rates, 0.4 across and 0.2
  // up. The tolerance covers the rounding of 72 small additions.
  Frames(72);
  const Vector2 got = Shown(r, "_BlendTex");
  EXPECT_NEAR(got.x, 0.4f, 1e-4f);
  EXPECT_NEAR(got.y, 0.2f, 1e-4f);
  EXPECT_EQ(got, d->uvOffset());
  EXPECT_EQ(shared->GetTextureOffset("_BlendTex"), Vector2(0, 0));
}

TEST_F(MaterialHelpers, RenderOrderFixSetsTheQueueOnceOnTheRenderersOwnCopy) {
  struct Case {
    bool given;
    int value;
    int want;
  };
  shared->SetRenderQueue(3000);
  // Without a given value the queue ends one below the material's own, 3000 - 1 = 2999. With one,
  // 2450 is taken as it is.
  const Case cases[] = {{false, 0, 2999}, {true, 2450, 2450}};
  for (const Case& c : cases) {
    MeshRenderer* r = Drawn();
    auto* fix = r->gameObject()->AddComponent<RenderOrderFix>();
    fix->_useGivenValue = c.given;
    fix->_renderQueueValue = c.value;
    Frames(1);
    EXPECT_FALSE(fix->enabled());
    // Switched off and on again, the disabled fix does not lower the queue a second time.
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(r->sharedMaterials()[0]->renderQueue(), c.want) << c.given;
    // Had the first case written to the shared material, the second would start from 2999 instead
    // of 3000.
    EXPECT_EQ(shared->renderQueue(), 3000);
    world->DestroyImmediate(r->gameObject());
  }
}

TEST_F(MaterialHelpers, RenderOrderFixWithoutTheSlotOnlyDisablesItself) {
  MeshRenderer* r = Drawn();
  auto* fix = r->gameObject()->AddComponent<RenderOrderFix>();
  // Slot 2 does not exist on this renderer, and the object below has no renderer at all. Both must
  // end disabled, or they would try again in later frames.
  fix->_materialIndex = 2;
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<RenderOrderFix>();
  Frames(1);
  EXPECT_FALSE(fix->enabled());
  EXPECT_FALSE(bare->enabled());
  EXPECT_FALSE(r->HasOwnMaterial(0));
}

TEST_F(MaterialHelpers, ParticleSortingLayerSortsTheSystemsRendererWhenCreated) {
  engine::GameObject* fx = MakeInactive("Sparks");
  auto* ps = fx->AddComponent<engine::render::ParticleSystem>();
  fx->AddComponent<ParticleSortingLayer>();
  // The object is built inactive so that the particle system is already there when the sorting
  // component wakes. The results are expected at once, with no frame run.
  fx->SetActive(true);
  EXPECT_EQ(ps->renderer()->sortingLayerName(), "FrontForeground");
  EXPECT_EQ(ps->renderer()->sortingOrder(), 1);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "No particle system found"), 0);

  // This object is active, so the component looks for its system during AddComponent and the
  // warning is counted right after.
  engine::GameObject::Create("Plain")->AddComponent<ParticleSortingLayer>();
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "No particle system found"), 1);
}

TEST_F(MaterialHelpers, LineJoinsItsTwoObjects) {
  engine::GameObject* a = engine::GameObject::Create("A");
  engine::GameObject* b = engine::GameObject::Create("B");
  a->transform()->SetPosition({1, 2, 3});
  b->transform()->SetPosition({-1, 0, 5});
  engine::GameObject* go = engine::GameObject::Create("Rope");
  auto* lr = go->AddComponent<engine::render::LineRenderer>();
  auto* line = go->AddComponent<Line>();
  line->sceneObject1 = engine::Handle<engine::GameObject>(a);
  line->sceneObject2 = engine::Handle<engine::GameObject>(b);
  Frames(1);
  EXPECT_FLOAT_EQ(lr->startWidth, 0.05f);
  EXPECT_FLOAT_EQ(lr->endWidth, 0.05f);
  ASSERT_EQ(lr->positionCount(), 2);
  EXPECT_EQ(lr->GetPosition(0), engine::Vector3(1, 2, 3));
  EXPECT_EQ(lr->GetPosition(1), engine::Vector3(-1, 0, 5));
  // One end gone: the line keeps its last points.
  world->DestroyImmediate(b);
  // Moving the surviving end shows that the update is skipped as a whole: point 0 stays at (1, 2,
  // 3) instead of following to the origin.
  a->transform()->SetPosition({0, 0, 0});
  Frames(1);
  EXPECT_EQ(lr->GetPosition(0), engine::Vector3(1, 2, 3));
  // Without a line renderer the component does nothing.
  engine::GameObject::Create("NoRenderer")->AddComponent<Line>()->sceneObject1 = engine::Handle<engine::GameObject>(a);
  Frames(1);
  EXPECT_EQ(log->Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(MaterialHelpers, ChangeColorTestDrivesTheStartSize) {
  engine::GameObject* fx = engine::GameObject::Create("Smoke");
  auto* ps = fx->AddComponent<engine::render::ParticleSystem>();
  auto* c = fx->AddComponent<ChangeColorTest>();
  c->pSystem = engine::Handle<engine::render::ParticleSystem>(ps);
  c->SizeMultiplier = 2.5f;
  Frames(1);
  EXPECT_FLOAT_EQ(ps->main.startSize, 2.5f);
  // With no particle system set, the component has to get through a frame without touching one;
  // there is no value to compare.
  engine::GameObject::Create("Unset")->AddComponent<ChangeColorTest>();
  Frames(1);
}

}  // namespace
}  // namespace game::test
