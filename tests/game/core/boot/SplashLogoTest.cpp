// The splash logo: fade in, hold, fade out, growing all the while.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/boot/ImageSlowScale.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::test::kFrame;

class SplashLogoTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
  }
};

TEST_F(SplashLogoTest, FadesInHoldsFadesOutAndGrows) {
  auto* go = test::MakeInactive("Logo");
  auto* r = go->AddComponent<engine::render::MeshRenderer>();
  auto shared = std::make_shared<engine::render::Material>();
  shared->SetColor("_Color", engine::Color(0.5f, 0.6f, 0.7f, 0.0f));
  r->SetSharedMaterials({shared});
  auto* logo = go->AddComponent<ImageSlowScale>();
  go->SetActive(true);
  auto alpha = [&] { return r->material()->GetColor("_Color").a; };

  int visibleFrames = 0, fullFrames = 0;
  float lastWritten = 0.0f;
  for (int i = 0; i < 4 * 72; ++i) {
    Frames(1);
    if (logo->alpha() > 0.0f) ++visibleFrames;
    if (logo->alpha() >= 1.0f) ++fullFrames;
    lastWritten = alpha();
  }
  // About 0.74 s in, 0.85 s held, 0.74 s out.
  EXPECT_NEAR(visibleFrames * kFrame, 1.0f / 1.35f * 2 + 0.85f, 3 * kFrame);
  EXPECT_NEAR(fullFrames * kFrame, 0.85f, 3 * kFrame);
  EXPECT_FLOAT_EQ(logo->alpha(), 0.0f);
  // The colour lags the value by a frame: the last alpha written is the last positive one.
  EXPECT_GT(lastWritten, 0.0f);
  EXPECT_LT(lastWritten, 1.35f * kFrame + 1e-4f);
  EXPECT_FLOAT_EQ(r->material()->GetColor("_Color").r, 0.5f);
  EXPECT_FLOAT_EQ(shared->GetColor("_Color").a, 0.0f) << "the shared material is untouched";
  EXPECT_NEAR(go->transform()->localScale().x, 1.0f + 4 * 0.03f, 1e-3f);
}

}  // namespace
}  // namespace game
