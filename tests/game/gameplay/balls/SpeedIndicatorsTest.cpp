// The speed flash (material per step, fade in at 6 a second and out at 12,
// a change while standing at white only swaps the material, a step with no
// material and a missing renderer each warn once) and the stepped display
// (lit and grey step images, one label, a speed that matches no step, the
// wait for the game state, an empty image list, the radial fill).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/balls/VelocityParticle.h"
#include "game/gameplay/balls/VelocityRadialUI.h"
#include "tests/game/gameplay/support/GameplayFixture.h"

namespace game::test {
namespace {

using engine::Color;
using engine::render::Material;
using State = VelocityParticle::FadeState;

// Frame length used in the expected values, which must match the step Frames advances by. A rate
// of 6 a second moves 6/72 = 0.0833 of the remaining way per frame, and a rate of 12 moves 0.1667.
constexpr float kDt = 1.0f / 72.0f;

class SpeedFlashTest : public GameplayFixture {
 protected:
  // The object stays inactive until the material list is filled, so the component wakes with its
  // full setup. The materials argument sets how many speed steps have an entry, and renderer =
  // false builds the flash without anything to draw it.
  VelocityParticle* MakeFlash(int materials = 4, bool renderer = true) {
    engine::GameObject* go = MakeInactive("SpeedFlash");
    if (renderer) go->AddComponent<engine::render::MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>());
    auto* flash = go->AddComponent<VelocityParticle>();
    for (int i = 0; i < materials; ++i) {
      auto m = std::make_shared<Material>();
      // Each material carries its own list index, which lets Step tell which one the flash has put
      // on the renderer.
      m->SetFloat("_Step", static_cast<float>(i));
      m->SetColor(Color::white());
      flash->VelocityParticles.push_back(m);
    }
    go->SetActive(true);
    return flash;
  }
  // Reads the index tag back from the renderer. It dereferences the renderer unchecked, so it must
  // not be called on a flash built with renderer = false.
  static float Step(VelocityParticle* f) {
    return f->GetComponent<engine::render::Renderer>()->sharedMaterial()->GetFloat("_Step");
  }
};

TEST_F(SpeedFlashTest, WaitsForTheGameStateThenFlashesTheStartStep) {
  VelocityParticle* flash = MakeFlash();
  Frames(20);
  EXPECT_EQ(flash->color(), Color::clear());
  EXPECT_FALSE(flash->fadeCo.IsRunning());
  MakeState();
  Frames(1);
  EXPECT_EQ(flash->lastVelocityIter, 2.0f);
  EXPECT_EQ(Step(flash), 2.0f);
  EXPECT_TRUE(flash->fadeCo.IsRunning());
  // The frame that starts the flash already takes one fade step from clear: 6/72 = 0.0833.
  EXPECT_NEAR(flash->color().a, kDt * 6.0f, 1e-6f);
}

TEST_F(SpeedFlashTest, FadesInAtSixASecondAndOutAtTwelve) {
  VelocityParticle* flash = MakeFlash();
  MakeState();
  Frames(1);
  // The colour moves the fraction dt x rate of the remaining way each frame.
  float a = kDt * 6.0f;
  int frames = 1;
  while (flash->currentState == State::FadingIn) {
    EXPECT_NEAR(flash->color().a, a, 1e-5f) << "frame " << frames;
    // Same recurrence as the fade itself, giving 0.0833, 0.1597, 0.2297 and so on. Each step is a
    // share of what is left, so the gain shrinks from frame to frame.
    a += (1.0f - a) * kDt * 6.0f;
    Frames(1);
    ++frames;
    // Makes a fade that does not reach white fail here instead of looping for ever. The expected
    // length is about 159 frames.
    ASSERT_LT(frames, 400);
  }
  // Exact equality: steps that shrink would only creep up on white, so the fade has to settle on
  // it once it is close enough.
  EXPECT_EQ(flash->color(), Color::white());
  // The distance left after n frames is (11/12)^n, which falls to 1e-6 at n = 158.8, or 2.2 s. The
  // tolerance of 0.05 s is worth about 3.6 frames.
  EXPECT_NEAR(frames / 72.0f, std::log(1e-6) / std::log(1.0 - 6.0 / 72.0) / 72.0, 0.05) << "nears white in ~2.2 s";
  // After one second of fading out the colour is (1 - 12 dt)^72 of white.
  Frames(1);
  EXPECT_EQ(flash->currentState, State::FadingOut);
  Frames(72);
  // (5/6)^72 is about 2e-6, so one second of fading out leaves almost nothing.
  EXPECT_NEAR(flash->color().a, std::pow(1.0f - 12.0f * kDt, 72.0f), 2e-6f);
  Seconds(10.0f);
  EXPECT_EQ(flash->color(), Color::clear());
  EXPECT_FALSE(flash->fadeCo.IsRunning());
}

TEST_F(SpeedFlashTest, AChangeWhileFadingRestartsAndWhileStandingOnlySwaps) {
  VelocityParticle* flash = MakeFlash();
  DataStorage* ds = MakeState();
  Frames(10);
  const float before = flash->color().a;
  ds->currentSpeedIterator = 3;
  Frames(1);
  EXPECT_EQ(Step(flash), 3.0f);
  // Ten frames of fading in had reached 1 - (11/12)^10 = 0.58. Falling back to 0.0833 shows that
  // the new step started a fresh fade and did not carry on from there.
  EXPECT_NEAR(flash->color().a, kDt * 6.0f, 1e-6f) << "restarted from clear (was " << before << ")";
  // Run to white; the frame that finds white is the one change swaps in.
  while (flash->currentState != State::Standing) Frames(1);
  // Changed while the state is Standing, the one moment when a new step takes over the material
  // without restarting the fade.
  ds->currentSpeedIterator = 0;
  Frames(1);
  EXPECT_EQ(Step(flash), 0.0f);
  EXPECT_EQ(flash->currentState, State::FadingOut) << "the running fade went on";
  EXPECT_LT(flash->color().a, 1.0f);
}

TEST_F(SpeedFlashTest, AStepWithNoMaterialWarnsOnceAndKeepsTheFlash) {
  // Two materials cover steps 0 and 1, so the start step 2 already has none.
  VelocityParticle* flash = MakeFlash(2);
  DataStorage* ds = MakeState();
  Frames(1);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no material for speed step 2 (VelocityParticles has 2)"), 1);
  EXPECT_FALSE(flash->fadeCo.IsRunning());
  ds->currentSpeedIterator = 1;
  Frames(1);
  EXPECT_EQ(Step(flash), 1.0f);
  ds->currentSpeedIterator = 7;
  Frames(3);
  // Matches on the text before the step number, so a second warning about step 7 would be counted
  // too. Step 7 stays silent and the material of step 1 remains in place.
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "no material for speed step"), 1);
  EXPECT_EQ(Step(flash), 1.0f);
}

TEST_F(SpeedFlashTest, NoRendererWarnsOnceAndDoesNothing) {
  VelocityParticle* flash = MakeFlash(4, false);
  DataStorage* ds = MakeState();
  Frames(5);
  // A second speed change gives the component another occasion to warn, and the count must still
  // be one.
  ds->currentSpeedIterator = 0;
  Frames(5);
  EXPECT_EQ(log->Count(engine::LogLevel::Warning, "VelocityParticle on \"SpeedFlash\": no renderer"), 1);
  EXPECT_FALSE(flash->fadeCo.IsRunning());
}

class SpeedGaugeTest : public GameplayFixture {
 protected:
  // Entry 0 belongs to the image the gauge leaves alone. Image k from 1 to 4 stands for speed step
  // k - 1, so step 2 lights images 1 to 3.
  static constexpr Color kColours[5] = {
      {1, 1, 1, 1}, {0.2f, 0.9f, 0.3f, 1}, {0.95f, 0.9f, 0.2f, 1}, {1, 0.55f, 0.1f, 1}, {0.95f, 0.15f, 0.1f, 1}};

  engine::ui::Image* MakeImage(const std::string& name, Color c, bool enabled = false) {
    auto* image = engine::GameObject::Create(name)->AddComponent<engine::ui::Image>();
    image->color = c;
    image->SetEnabled(enabled);
    return image;
  }
  // Fills all references before activation, because the gauge switches its images on and off as it
  // wakes. snapImages may be 0 for an empty list and must not exceed the five entries of kColours.
  VelocityRadialUI* MakeGauge(VelocityRadialUI::UI_Type type, int snapImages = 5) {
    engine::GameObject* go = MakeInactive("SpeedGauge");
    auto* g = go->AddComponent<VelocityRadialUI>();
    g->uiType = type;
    for (int k = 0; k < snapImages; ++k) g->SnapImages.emplace_back(MakeImage("Snap" + std::to_string(k), kColours[k]));
    for (int i = 0; i < 4; ++i)
      g->TextReplacementImages.emplace_back(MakeImage("Label" + std::to_string(i), {1, 1, 1, 1}));
    // Starts enabled, so that the snapped form has to switch it off itself.
    g->RadialMaskImage = MakeImage("Radial", {1, 1, 1, 1}, true);
    auto* text = engine::GameObject::Create("RadialText")->AddComponent<engine::ui::Text>();
    g->RadialText = text;
    go->SetActive(true);
    return g;
  }
  // The labels are told apart by alpha: 1 is the one shown, 0 is hidden.
  static std::vector<float> LabelAlphas(VelocityRadialUI* g) {
    std::vector<float> out;
    for (auto& h : g->TextReplacementImages) out.push_back(h->color.a);
    return out;
  }
};

TEST_F(SpeedGaugeTest, SnappedLightsUpToTheStepAndShowsItsLabel) {
  VelocityRadialUI* g = MakeGauge(VelocityRadialUI::UI_Type::Snapped);
  EXPECT_FALSE(g->RadialMaskImage->enabled());
  EXPECT_FALSE(g->RadialText->enabled());
  EXPECT_EQ(LabelAlphas(g), (std::vector<float>{0, 1, 0, 0})) << "entry 1 shows until the first frame";
  DataStorage* ds = MakeState();
  Frames(1);  // takes the game state only
  struct Case {
    int step;  // speed step index (12, 20, 40, 60 percent)
    int lit;   // step images 1..lit keep their colours
    int label;
  };
  // Starting at the top step and dropping to the lowest greys images 2 to 4. The later steps must
  // then bring back their original colours, not a colour worked out from the grey.
  for (const Case c : {Case{3, 4, 3}, Case{0, 1, 0}, Case{1, 2, 1}, Case{2, 3, 2}}) {
    ds->currentSpeedIterator = c.step;
    // The gauge compares speeds, so the new index must first be turned into a ball speed.
    ds->SetBallVelocity();
    Frames(1);
    for (int k = 1; k <= 4; ++k) {
      const Color want = k <= c.lit ? kColours[k] : VelocityRadialUI::Grey(kColours[k]);
      EXPECT_EQ(g->SnapImages[k]->color, want) << "step " << c.step << ", image " << k;
      EXPECT_TRUE(g->SnapImages[k]->enabled());
    }
    std::vector<float> labels(4, 0.0f);
    labels[c.label] = 1.0f;
    EXPECT_EQ(LabelAlphas(g), labels) << "step " << c.step;
  }
  EXPECT_EQ(g->SnapImages[0]->color, kColours[0]) << "entry 0 is left alone";
  EXPECT_FALSE(g->SnapImages[0]->enabled());
}

TEST_F(SpeedGaugeTest, GreyIsLuminanceTimesPointEight) {
  const Color grey = VelocityRadialUI::Grey({1, 0.5f, 0.25f, 1});
  // 0.3 + 0.295 + 0.0275 = 0.6225, so each channel becomes 0.498. Alpha is scaled by 0.8 as well.
  const float l = 0.3f + 0.59f * 0.5f + 0.11f * 0.25f;
  EXPECT_FLOAT_EQ(grey.r, 0.8f * l);
  EXPECT_FLOAT_EQ(grey.g, 0.8f * l);
  EXPECT_FLOAT_EQ(grey.b, 0.8f * l);
  EXPECT_FLOAT_EQ(grey.a, 0.8f);
}

TEST_F(SpeedGaugeTest, ASpeedMatchingNoStepLightsTheFirst) {
  VelocityRadialUI* g = MakeGauge(VelocityRadialUI::UI_Type::Snapped);
  DataStorage* ds = MakeState();
  Frames(1);
  // Set directly, without the step index, so that the speed equals none of the steps. The gauge
  // then shows what it shows for step 0: image 1 lit and label 0.
  ds->Ball_Velocity = 10.0f;  // as the tuning menu may leave it
  Frames(1);
  EXPECT_EQ(g->SnapImages[1]->color, kColours[1]);
  EXPECT_EQ(g->SnapImages[2]->color, VelocityRadialUI::Grey(kColours[2]));
  EXPECT_EQ(LabelAlphas(g), (std::vector<float>{1, 0, 0, 0}));
}

TEST_F(SpeedGaugeTest, WaitsForTheGameStateAndTakesItInAFrameOfItsOwn) {
  VelocityRadialUI* g = MakeGauge(VelocityRadialUI::UI_Type::Snapped);
  Frames(5);
  EXPECT_EQ(LabelAlphas(g), (std::vector<float>{0, 1, 0, 0}));
  MakeState();
  Frames(1);
  EXPECT_TRUE(g->m_storage);
  EXPECT_EQ(LabelAlphas(g), (std::vector<float>{0, 1, 0, 0})) << "nothing else in that frame";
  Frames(1);
  EXPECT_EQ(LabelAlphas(g), (std::vector<float>{0, 0, 1, 0})) << "the start step (40 %)";
}

TEST_F(SpeedGaugeTest, AnEmptyImageListDoesNothing) {
  VelocityRadialUI* g = MakeGauge(VelocityRadialUI::UI_Type::Snapped, 0);
  MakeState();
  Frames(3);
  EXPECT_TRUE(g->OriginalColor.empty());
  // The label still follows the start step when there are no step images to colour.
  EXPECT_EQ(LabelAlphas(g), (std::vector<float>{0, 0, 1, 0}));
  EXPECT_EQ(log->Count(engine::LogLevel::Error, ""), 0);
}

TEST_F(SpeedGaugeTest, RadialEasesTheFillTowardTheSpeed) {
  VelocityRadialUI* g = MakeGauge(VelocityRadialUI::UI_Type::Radial);
  EXPECT_TRUE(g->RadialMaskImage->enabled());
  EXPECT_TRUE(g->RadialText->enabled());
  for (auto& h : g->SnapImages) EXPECT_FALSE(h->enabled());
  for (auto& h : g->TextReplacementImages) EXPECT_FALSE(h->enabled());
  g->RadialMaskImage->SetFillAmount(0.0f);
  MakeState();
  // The first frame takes the game state and the second makes the first move of the fill.
  Frames(2);
  // Smoothstep of the frame's share: t = 28/72 = 0.389 gives s = 0.336, so the fill goes from 0 to
  // 0.4 x 0.336 = 0.134. The target 0.4 is the 40 percent start step.
  const float t = kDt * 28.0f, s = t * t * (3 - 2 * t);
  EXPECT_NEAR(g->RadialMaskImage->fillAmount(), 0.4f * s, 1e-5f);
  Seconds(1.0f);
  EXPECT_NEAR(g->RadialMaskImage->fillAmount(), 0.4f, 1e-3f);
  EXPECT_EQ(LabelAlphas(g), (std::vector<float>{1, 0, 0, 0})) << "the radial form counts 1";
}

}  // namespace
}  // namespace game::test
