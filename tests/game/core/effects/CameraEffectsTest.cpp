// Full-screen effects: the black fade with its hold, the damage flash and the
// vignette timings, the busy test (isPlaying) and the failure handling.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "game/core/effects/CamFX_BlackFade.h"
#include "game/core/effects/CamFX_BlackVignette.h"
#include "game/core/effects/CamFX_Damage.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/platform/CameraManager.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::kFrame;
using S = EffectStatus;

// Plays effects through CameraEffects on a rig built by MakeRig, steps the fixture's frames and
// checks alpha, image, status and busy state against the expected timings. Requests go to the
// manager, which finds the effect by its slot; the effect's routine then moves fadeAlpha and the
// image's alpha frame by frame. MakeRig has to run before the pointers below are used. The manager
// is also reachable through the static Instance, so a test that needs a second working manager
// must clear that first.
class CameraEffectsTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
  }
  engine::ui::RawImage* MakeImage(const char* name) {
    auto* img = engine::GameObject::Create(name)->AddComponent<engine::ui::RawImage>();
    // The three colour channels differ and alpha starts at 0, so a write to the wrong channel
    // shows up.
    img->color = engine::Color(0.2f, 0.3f, 0.4f, 0.0f);
    return img;
  }
  /// The rig's effect manager with the black fade in 0, damage in 2, vignette in 3.
  void MakeRig(bool images = true) {
    // The rig stays inactive while it is wired, because the components check their fields and the
    // manager its list when they load. Activating it first would give the empty-list warning.
    auto* rig = test::MakeInactive("CameraManager");
    rig->AddComponent<CameraManager>();
    fade = rig->AddComponent<CamFX_BlackFade>();
    damage = rig->AddComponent<CamFX_Damage>();
    vignette = rig->AddComponent<CamFX_BlackVignette>();
    if (images) {
      fade->FadeImage = fadeImage = MakeImage("FadeImage");
      damage->FadeImage = damageImage = MakeImage("DamageImage");
      vignette->FadeImage = MakeImage("VignetteImage");
    }
    fx = rig->AddComponent<CameraEffects>();
    fx->Effects = {engine::Handle<CameraEffect>(fade), nullptr, engine::Handle<CameraEffect>(damage),
                   engine::Handle<CameraEffect>(vignette), nullptr};
    rig->SetActive(true);
  }
  /// Seconds(s) rounded to whole frames, as the fixture steps them.
  static float Seconds0(float s) { return std::ceil(s / kFrame - 1e-4f) * kFrame; }
  /// Frames until the effect stops playing; its duration in seconds (capped).
  float RunUntilNotPlaying(CamEffect e, float cap = 20.0f) {
    int frames = 0;
    // The cap turns an effect that never ends into a result of about 20 s, which fails the
    // caller's check instead of hanging the test.
    while (fx->isPlaying(e) && frames * kFrame < cap) {
      Frames(1);
      ++frames;
    }
    return static_cast<float>(frames) * kFrame;
  }

  // Non-owning pointers into the rig made last; they dangle once that rig is destroyed, until
  // MakeRig sets them again.
  CameraEffects* fx = nullptr;
  CamFX_BlackFade* fade = nullptr;
  CamFX_Damage* damage = nullptr;
  CamFX_BlackVignette* vignette = nullptr;
  engine::ui::RawImage* fadeImage = nullptr;
  engine::ui::RawImage* damageImage = nullptr;
};

TEST_F(CameraEffectsTest, BlackFadeRisesHoldsAndFalls) {
  MakeRig();
  fx->PlayEffect(CamEffect::BlackFade);
  EXPECT_TRUE(fx->isPlaying(CamEffect::BlackFade));
  EXPECT_TRUE(fadeImage->enabled());
  // Alpha starts at 0.1 and gains 1 per second, so it is near 0.95 here and reaches 1 at about 0.9
  // s.
  Seconds(0.85f);
  EXPECT_LT(fade->fadeAlpha, 1.0f);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(fade->fadeAlpha, 1.0f);
  EXPECT_FLOAT_EQ(fadeImage->color.a, 1.0f);
  EXPECT_FLOAT_EQ(fadeImage->color.r, 0.2f) << "only the alpha is driven";
  const float rest = RunUntilNotPlaying(CamEffect::BlackFade);
  // 0.9 s up, 0.25 s held, 0.95 s down: about 2.1 s in all.
  EXPECT_NEAR(0.95f + rest, 2.1f, 2 * kFrame);
  EXPECT_EQ(fade->currentStatus(), S::StopGracefully);
  // The black fade switches its image off at the end, whereas the flashes leave theirs on at alpha
  // 0.
  EXPECT_FALSE(fadeImage->enabled());
  EXPECT_FLOAT_EQ(fade->fadeAlpha, 0.0f);
}

TEST_F(CameraEffectsTest, PlayAndPauseInOneFrameHoldsBlackUntilStart) {
  MakeRig();
  fx->PlayEffect(CamEffect::BlackFade);
  // A pause before the peak does not freeze the fade: it still rises to black and stays there.
  fx->ChangeEffectStatus(CamEffect::BlackFade, S::Pause);
  EXPECT_FALSE(fx->isPlaying(CamEffect::BlackFade)) << "a held fade is not busy";
  // Well past the 2.1 s of an unpaused fade, so black at this point can only come from the hold.
  Seconds(5.0f);
  EXPECT_FLOAT_EQ(fade->fadeAlpha, 1.0f);
  EXPECT_TRUE(fadeImage->enabled());
  fx->ChangeEffectStatus(CamEffect::BlackFade, S::Start);
  EXPECT_TRUE(fx->isPlaying(CamEffect::BlackFade));
  // What is left of the 0.25 s wait, one frame, another 0.25 s, then 0.95 s down.
  const float rest = RunUntilNotPlaying(CamEffect::BlackFade);
  // The shortest way out is one wait and the fall, 0.25 + 0.95 = 1.2 s; the longest has two waits,
  // 1.45 s. The frames on either side allow for stepping.
  EXPECT_GT(rest, 0.25f + 0.95f - 2 * kFrame);
  EXPECT_LT(rest, 0.5f + 0.95f + 3 * kFrame);
}

TEST_F(CameraEffectsTest, PauseAfterTheTurnDoesNotHold) {
  MakeRig();
  fx->PlayEffect(CamEffect::BlackFade);
  Seconds(1.0f);  // turned, holding its 0.25 s
  // The hold is decided when the fade turns at its peak, near 0.9 s, so this request comes too
  // late and the fall follows as usual.
  fx->ChangeEffectStatus(CamEffect::BlackFade, S::Pause);
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(fade->fadeAlpha, 0.0f);
  EXPECT_EQ(fade->currentStatus(), S::StopGracefully);
  EXPECT_FALSE(fade->stayFaded) << "the end clears the hold";
}

TEST_F(CameraEffectsTest, PlayingAPausedFadeClearsThenRisesAgain) {
  MakeRig();
  fx->PlayEffect(CamEffect::BlackFade);
  fx->ChangeEffectStatus(CamEffect::BlackFade, S::Pause);
  Seconds(2.0f);
  fx->PlayEffect(CamEffect::BlackFade);
  EXPECT_FLOAT_EQ(fadeImage->color.a, 0.0f);
  EXPECT_FALSE(fade->stayFaded);
  EXPECT_TRUE(fx->isPlaying(CamEffect::BlackFade));
  // The resumed routine first waits out its current 0.25 s hold, then rises from 0.
  Seconds(1.25f);
  EXPECT_FLOAT_EQ(fade->fadeAlpha, 1.0f);
  RunUntilNotPlaying(CamEffect::BlackFade);
  EXPECT_FLOAT_EQ(fade->fadeAlpha, 0.0f);
}

TEST_F(CameraEffectsTest, StopGracefullyRunsOnButIsNotBusy) {
  MakeRig();
  fx->PlayEffect(CamEffect::BlackFade);
  Seconds(0.5f);
  fx->ChangeEffectStatus(CamEffect::BlackFade, S::StopGracefully);
  // Busy follows the requested status, not just the routine, which is still running here.
  EXPECT_FALSE(fx->isPlaying(CamEffect::BlackFade));
  Seconds(0.5f);
  // At 1.0 s the fade is past its peak at 0.9 s and inside the hold that lasts until about 1.15 s.
  EXPECT_FLOAT_EQ(fade->fadeAlpha, 1.0f) << "it goes on to its end";
  Seconds(2.0f);
  EXPECT_FALSE(fade->routineRunning());
}

TEST_F(CameraEffectsTest, ForceQuitClearsAHeldFadeAtOnce) {
  MakeRig();
  fx->PlayEffect(CamEffect::BlackFade);
  fx->ChangeEffectStatus(CamEffect::BlackFade, S::Pause);
  Seconds(2.0f);
  // Alpha, image and status are reset inside the call, but the routine only notices at its next
  // pass, hence the extra frame before it is checked.
  fade->ForceQuit();
  EXPECT_FLOAT_EQ(fade->fadeAlpha, 0.0f);
  EXPECT_FALSE(fadeImage->enabled());
  EXPECT_EQ(fade->currentStatus(), S::StopGracefully);
  Frames(1);
  EXPECT_FALSE(fade->routineRunning());
}

TEST_F(CameraEffectsTest, PauseOfAnEndedFadeThenPlayRunsAndEnds) {
  MakeRig();
  fx->PlayEffect(CamEffect::BlackFade);
  RunUntilNotPlaying(CamEffect::BlackFade);
  Frames(1);  // the routine ends at its pass after the finish
  ASSERT_FALSE(fade->routineRunning());
  // Leaves a Pause status with no routine behind it. Play must therefore look at whether a routine
  // runs, not at the status alone, before it resumes one.
  fx->ChangeEffectStatus(CamEffect::BlackFade, S::Pause);
  fx->PlayEffect(CamEffect::BlackFade);
  EXPECT_TRUE(fade->routineRunning()) << "a new routine, not a resume of nothing";
  EXPECT_TRUE(fx->isPlaying(CamEffect::BlackFade));
  const float d = RunUntilNotPlaying(CamEffect::BlackFade);
  // A normal run takes about 2.1 s; a fade left holding by the earlier pause would run to the 20 s
  // cap.
  EXPECT_LT(d, 5.0f) << "the fade must not stay busy forever";
}

TEST_F(CameraEffectsTest, StartRequestedOnAnEndedFadeIsNotBusy) {
  MakeRig();
  fx->PlayEffect(CamEffect::BlackFade);
  RunUntilNotPlaying(CamEffect::BlackFade);
  Frames(1);
  ASSERT_FALSE(fade->routineRunning());
  // Start with nothing left to run: the status reads Start, but a fade that can
  // never finish must not block firing and turning.
  fx->ChangeEffectStatus(CamEffect::BlackFade, S::Start);
  EXPECT_EQ(fade->currentStatus(), S::Start);
  // Busy needs both the Start status and a running routine; here only the first is true.
  EXPECT_FALSE(fx->isPlaying(CamEffect::BlackFade));
}

TEST_F(CameraEffectsTest, FlashTimings) {
  struct Case {
    CamEffect effect;
    float peak;
    float rise;
    float total;
  };
  // Damage: 0.45 s up, 0.2 s held, 4 s down. Vignette: 0.325 + 0.2 + 0.75.
  for (Case c : {Case{CamEffect::Damage, 1.0f, 0.45f, 4.65f}, Case{CamEffect::BlackVignette, 0.75f, 0.325f, 1.275f}}) {
    MakeRig();
    Frames(1);  // so that the call below sees a frame time
    fx->PlayEffect(c.effect);
    // The cast is unchecked, so each effect listed in the cases must derive from CamFX_Flash.
    auto* flash = static_cast<CamFX_Flash*>(fx->GetEffect(c.effect));
    // Flashes start at 0.1 and gain 2 per second, so one pass adds 2 * kFrame. The same rate gives
    // the rise times: (1 - 0.1) / 2 = 0.45 s and (0.75 - 0.1) / 2 = 0.325 s.
    EXPECT_FLOAT_EQ(flash->fadeAlpha, 0.1f + 2 * kFrame) << "first pass runs inside the call";
    // Lands 0.1 s into the 0.2 s hold, where alpha rests at the peak.
    Seconds(c.rise + 0.1f);
    EXPECT_FLOAT_EQ(flash->fadeAlpha, c.peak);
    // Adds the time really stepped, in whole frames, rather than the time asked for, so rounding
    // does not count against the tolerance.
    const float d = Seconds0(c.rise + 0.1f) + RunUntilNotPlaying(c.effect);
    EXPECT_NEAR(d, c.total, 3 * kFrame) << static_cast<int>(c.effect);
    auto* img = flash->FadeImage.get();
    EXPECT_TRUE(img->enabled()) << "the flash image stays on";
    EXPECT_FLOAT_EQ(img->color.a, 0.0f);
    engine::World::Current().DestroyImmediate(fx->gameObject());
    // Without a cleared Instance the next pass could take its new manager for a duplicate, which
    // removes itself.
    CameraEffects::Instance = engine::Handle<CameraEffects>();
  }
}

TEST_F(CameraEffectsTest, PausedFlashHoldsItsAlpha) {
  MakeRig();
  fx->PlayEffect(CamEffect::Damage);
  Seconds(0.2f);
  // Unlike the black fade, a flash stops where it is, here halfway up at about 0.5.
  fx->ChangeEffectStatus(CamEffect::Damage, S::Pause);
  const float held = damage->fadeAlpha;
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(damage->fadeAlpha, held);
  fx->PlayEffect(CamEffect::Damage);  // resumes the same routine
  // About 0.25 s of the rise was left, so this ends within the hold at the peak. A restart from
  // 0.1 would need 0.45 s and fall short.
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(damage->fadeAlpha, 1.0f);
}

TEST_F(CameraEffectsTest, ReplayingARunningFlashRestartsFromPointOne) {
  MakeRig();
  fx->PlayEffect(CamEffect::Damage);
  // Rise and hold end at 0.65 s, so the flash is already falling when it is played again.
  Seconds(1.0f);
  ASSERT_LT(damage->fadeAlpha, 1.0f);
  fx->PlayEffect(CamEffect::Damage);
  // Its hold was waited out, so the restarted pass rises from 0.1 at once.
  EXPECT_NEAR(damage->fadeAlpha, 0.1f + 2 * kFrame, 1e-5f);
}

TEST_F(CameraEffectsTest, MissingImageLogsAndDoesNotStart) {
  MakeRig(false);
  fx->PlayEffect(CamEffect::BlackFade);
  fx->PlayEffect(CamEffect::Damage);
  EXPECT_EQ(log->Count(LogLevel::Error, "CamFX_BlackFade: Attempting to play effect with missing texture!"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "CamFX_Damage: Attempting to play effect with missing texture!"), 1);
  EXPECT_FALSE(fx->isPlaying(CamEffect::BlackFade));
  EXPECT_FALSE(fx->isPlaying(CamEffect::Damage));
  EXPECT_FALSE(damage->routineRunning());
}

TEST_F(CameraEffectsTest, NonPositiveFadeSpeedIsReplacedAtLoad) {
  for (float speed : {0.0f, -2.0f}) {
    // Clears the errors of the previous speed, so that the count of 2 is one for each component in
    // this pass.
    log->Clear();
    auto* go = test::MakeInactive("Fx");
    auto* f = go->AddComponent<CamFX_BlackFade>();
    auto* d = go->AddComponent<CamFX_Damage>();
    f->fadeSpeed = d->fadeSpeed = speed;
    // Loading happens here, after the speeds are set; that is when they are checked and replaced.
    go->SetActive(true);
    EXPECT_FLOAT_EQ(f->fadeSpeed, 1.0f);
    EXPECT_FLOAT_EQ(d->fadeSpeed, 1.0f);
    EXPECT_EQ(log->Count(LogLevel::Error, "fadeSpeed"), 2);
  }
}

TEST_F(CameraEffectsTest, MissingOrWrongSlotIsSkippedWithError) {
  MakeRig();
  fx->PlayEffect(CamEffect::WhiteFade);
  EXPECT_EQ(log->Count(LogLevel::Error, "no effect in slot WhiteFade"), 1);
  // The same component now sits in slots 0 and 2, so only a check of its type can tell the two
  // requests apart.
  fx->Effects[0] = engine::Handle<CameraEffect>(damage);
  fx->PlayEffect(CamEffect::BlackFade);
  EXPECT_EQ(log->Count(LogLevel::Error, "holds no CamFX_BlackFade"), 1);
  EXPECT_FALSE(damage->routineRunning());
  // The flash in the black-fade slot is neither paused nor counted as the busy fade.
  fx->PlayEffect(CamEffect::Damage);
  ASSERT_TRUE(fx->isPlaying(CamEffect::Damage));
  fx->ChangeEffectStatus(CamEffect::BlackFade, S::Pause);
  EXPECT_EQ(log->Count(LogLevel::Error, "holds no CamFX_BlackFade"), 2);
  // The pause sent to the black-fade slot did not reach the flash, although that slot points to
  // it.
  EXPECT_EQ(damage->currentStatus(), S::Start);
  EXPECT_FALSE(fx->isPlaying(CamEffect::BlackFade));
  // Only slot 0 remains, so the index of Damage lies past the end and must be treated like an
  // empty slot.
  fx->Effects.resize(1);
  fx->PlayEffect(CamEffect::Damage);
  EXPECT_EQ(log->Count(LogLevel::Error, "no effect in slot Damage"), 1);
  fx->ChangeEffectStatus(CamEffect::Damage, S::Pause);
  EXPECT_EQ(log->Count(LogLevel::Error, "no effect in slot Damage"), 2);
}

TEST_F(CameraEffectsTest, StatusChangeBeforeFirstPlayWarnsAndChangesNothing) {
  MakeRig();
  fx->ChangeEffectStatus(CamEffect::BlackFade, S::Pause);
  EXPECT_EQ(log->Count(LogLevel::Warning, "CameraEffects: Atttempting to change status of effect not initialized!"), 1);
  EXPECT_FALSE(fade->stayFaded);
  // StopImmediate is the status before the first play. A fade that has ended reads StopGracefully
  // instead and does accept a status change.
  EXPECT_EQ(fade->currentStatus(), S::StopImmediate);
}

TEST_F(CameraEffectsTest, SecondManagerRemovesItselfAndEmptyListWarns) {
  MakeRig();
  auto* other = engine::GameObject::Create("Other");
  auto* second = other->AddComponent<CameraEffects>();
  // The handle outlives the component and reads null once it is destroyed, which the raw pointer
  // could not show.
  engine::Handle<CameraEffects> h(second);
  EXPECT_EQ(log->Count(LogLevel::Error, "Multiple instances of CameraEffects in scene!"), 1);
  Frames(1);
  EXPECT_FALSE(h);
  EXPECT_EQ(CameraEffects::Instance.get().get(), fx);
  // Frees the place of the first manager, so the next one gets past the duplicate check to the
  // check of its list.
  CameraEffects::Instance = engine::Handle<CameraEffects>();
  engine::GameObject::Create("Empty")->AddComponent<CameraEffects>();
  // One warning in the whole test: the duplicate had an empty list too, but did not get as far as
  // this check.
  EXPECT_EQ(log->Count(LogLevel::Warning, "CameraEffects: No effects loaded!"), 1);
}

TEST_F(CameraEffectsTest, ZeroSpeedFadeNeverEndsUnlessForced) {
  MakeRig();
  fade->fadeSpeed = 0.0f;  // set after load, where nothing checks it
  fx->PlayEffect(CamEffect::BlackFade);
  Seconds(3.0f);
  // At speed 0 each pass adds nothing, so alpha stays at its starting value and the turn is never
  // reached.
  EXPECT_FLOAT_EQ(fade->fadeAlpha, 0.1f);
  fade->ForceQuit();
  Frames(1);
  EXPECT_FALSE(fade->routineRunning());
}

}  // namespace
}  // namespace game
