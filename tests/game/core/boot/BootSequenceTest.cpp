// The boot: the boot scene as authored in assets/, the splash, the additive
// load of the game scene with its priorities, the hand-over behind the black
// fade and SPLASHES_DONE, at the times the boot controller promises.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/boot/ApplicationManager.h"
#include "game/core/boot/FakeSplash.h"
#include "game/core/boot/InitalSceneSwitch.h"
#include "game/core/effects/CamFX_BlackFade.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/ColorTable.h"
#include "game/core/state/DataStorage.h"
#include "game/core/state/Design_Constants.h"
#include "tests/game/core/support/GameTestTypes.h"
#include "tests/support/WorldFixture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::SceneManager;
using engine::ThreadPriority;
using engine::test::kFrame;

class BootSequenceTest : public engine::test::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    test::RegisterAllTypes();
    engine::ProjectSettings::Reload();
  }
  void TearDown() override {
    engine::ProjectSettings::Reload();
    WorldFixture::TearDown();
  }
  void LoadBoot() {
    ASSERT_NE(SceneManager::LoadScene(0), nullptr);
    boot = engine::FindObjectOfType<InitalSceneSwitch>();
    ASSERT_NE(boot, nullptr);
  }
  /// Steps frames until cond holds (or seconds pass); the time it first held.
  float RunUntil(const std::function<bool()>& cond, float seconds) {
    const int n = static_cast<int>(std::ceil(seconds / kFrame));
    for (int i = 0; i < n && !cond(); ++i) {
      Frames(1);
      sampleEachFrame();
    }
    return engine::Time::TimeSinceStart();
  }
  std::function<void()> sampleEachFrame = [] {};
  float Mark(const char* step) const {
    auto j = boot->ReportState();
    return j.contains(step) ? j[step].get<float>() : -1.0f;
  }
  InitalSceneSwitch* boot = nullptr;
};

TEST_F(BootSequenceTest, AuthoredBootReachesTheGameScene) {
  LoadBoot();
  EXPECT_EQ(log->Count(LogLevel::Info, "Platform: Oculus_Go"), 1);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 999);
  ThreadPriority lowest = ThreadPriority::Normal;
  CamFX_BlackFade* fade = CameraEffects::Instance.get()->BlackFade();
  ASSERT_NE(fade, nullptr);
  // From the end of the splash to the end of the boot, the hand-over fade is
  // held: it rises towards black and stays there (the opening releases it).
  int heldFrames = 0, looseFrames = 0;
  float lastAlpha = 0.0f;
  sampleEachFrame = [&] {
    if (SceneManager::backgroundLoadingPriority() == ThreadPriority::Low) lowest = ThreadPriority::Low;
    if (Mark("splashEnded") < 0 || DataStorage::SPLASHES_DONE.get()) return;
    const bool held = fade->stayFaded && fade->currentStatus() == EffectStatus::Pause &&
                      !CameraEffects::Instance.get()->isPlaying(CamEffect::BlackFade) && fade->fadeAlpha >= lastAlpha;
    (held ? heldFrames : looseFrames)++;
    lastAlpha = fade->fadeAlpha;
  };
  RunUntil([] { return DataStorage::SPLASHES_DONE.get(); }, 20.0f);
  ASSERT_TRUE(DataStorage::SPLASHES_DONE.get());
  EXPECT_GT(heldFrames, 0);
  EXPECT_EQ(looseFrames, 0);
  EXPECT_GT(lastAlpha, 0.1f);
  // The boot itself says nothing wrong. The opening starts in the frame the
  // boot ends: what it says is its own (tests/game/core/player/OpeningTest.cpp).
  EXPECT_EQ(log->Count(LogLevel::Error, ""), log->Count(LogLevel::Error, "PlayerController: "));

  const float ready = Mark("ready");
  // The authored splash lasts 6 s; it counts as ended at 98 %.
  EXPECT_NEAR(Mark("loadRequested") - ready, 4.5f, 2 * kFrame);
  EXPECT_NEAR(Mark("splashEnded") - ready, 0.98f * 6.0f, 3 * kFrame);
  EXPECT_NEAR(Mark("priorityHigh") - Mark("splashEnded"), 0.4f, 2 * kFrame);
  EXPECT_GE(Mark("splashesDone"), Mark("priorityHigh"));
  EXPECT_EQ(lowest, ThreadPriority::Low);
  EXPECT_EQ(SceneManager::backgroundLoadingPriority(), ThreadPriority::Normal);

  // The game scene is in, the splash is gone, the Timer is on, the rig survived.
  ASSERT_NE(DataStorage::instance.get().get(), nullptr);
  EXPECT_FLOAT_EQ(DataStorage::instance.get()->Ball_Velocity, 15.2f);
  EXPECT_EQ(engine::GameObject::Find("FakeSplash"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("RealSplash"), nullptr);
  ASSERT_NE(engine::GameObject::Find("Timer"), nullptr);
  EXPECT_NE(engine::GameObject::Find("TeleportStart"), nullptr);
  EXPECT_NE(engine::FindObjectOfType<PlayerController>(), nullptr);
}

TEST_F(BootSequenceTest, SplashEndingEarlyStillLoadsOnTime) {
  LoadBoot();
  FakeSplash* splash = engine::FindObjectOfType<FakeSplash>();
  splash->StopAllRoutines();  // the test decides when the splash ends
  float blackAt = -1.0f;
  sampleEachFrame = [&] {
    if (blackAt < 0 && CameraEffects::Instance.get()->BlackFade()->fadeAlpha > 0.0f)
      blackAt = engine::Time::TimeSinceStart();
  };
  RunUntil([] { return engine::Time::TimeSinceStart() >= 1.0f; }, 2.0f);
  splash->finished = true;
  RunUntil([&] { return Mark("priorityHigh") >= 0; }, 2.0f);
  const float ready = Mark("ready");
  EXPECT_NEAR(blackAt, 1.0f, 2 * kFrame);
  EXPECT_NEAR(Mark("priorityHigh"), 1.4f, 2 * kFrame);
  EXPECT_FALSE(DataStorage::SPLASHES_DONE.get());
  RunUntil([&] { return Mark("loadRequested") >= 0; }, 5.0f);
  EXPECT_NEAR(Mark("loadRoutineStarted") - ready, 3.0f, 2 * kFrame);
  EXPECT_NEAR(Mark("loadRequested") - ready, 4.5f, 2 * kFrame);
  EXPECT_EQ(SceneManager::backgroundLoadingPriority(), ThreadPriority::Low);
  RunUntil([] { return DataStorage::SPLASHES_DONE.get(); }, 20.0f);
  EXPECT_TRUE(DataStorage::SPLASHES_DONE.get());
}

TEST_F(BootSequenceTest, FailedLoadIsReportedInsteadOfWaitingForever) {
  engine::ProjectSettings s = engine::ProjectSettings::Get();
  s.buildScenes.resize(1);  // no game scene in the build list
  engine::ProjectSettings::Set(s);
  LoadBoot();
  RunUntil([&] { return log->Count(LogLevel::Error, "did not load") > 0; }, 15.0f);
  EXPECT_EQ(log->Count(LogLevel::Error, "InitalSceneSwitch: the game scene (build index 1) did not load"), 1);
  EXPECT_FALSE(DataStorage::SPLASHES_DONE.get());
  EXPECT_EQ(SceneManager::backgroundLoadingPriority(), ThreadPriority::Normal);
}

TEST_F(BootSequenceTest, MissingReferencesAreReportedNotACrash) {
  engine::GameObject::Create("Boot")->AddComponent<InitalSceneSwitch>();
  for (const char* field : {"fakeSplash is not set", "playerController is not set", "cameraManager is not set"})
    EXPECT_EQ(log->Count(LogLevel::Error, field), 1) << field;
  Seconds(6.0f);
  EXPECT_FALSE(DataStorage::SPLASHES_DONE.get());
}

TEST_F(BootSequenceTest, AuthoredScenesCarryWhatTheGameLooksUp) {
  // Layers by the exact spelling: the pointer layer is "PointerInteractOBJ";
  // "PointerInteractObj" stays undefined, so a lookup by it finds nothing.
  EXPECT_GE(engine::LayerMask::NameToLayer("PointerInteractOBJ"), 0);
  EXPECT_EQ(engine::LayerMask::NameToLayer("PointerInteractObj"), -1);
  for (const char* layer : {"Environment", "Balls", "Player", "UI", "Ignore Raycast", "Floor"})
    EXPECT_GE(engine::LayerMask::NameToLayer(layer), 0) << layer;
  LoadBoot();
  engine::GameObject* rig = engine::GameObject::FindWithTag("Player");
  ASSERT_NE(rig, nullptr);
  EXPECT_EQ(rig->name(), "PlayerController");
  RunUntil([] { return DataStorage::SPLASHES_DONE.get(); }, 20.0f);
  DataStorage* ds = DataStorage::instance.get().get();
  ASSERT_NE(ds, nullptr);
  for (const auto& e : AudioManager::TypeTable()) EXPECT_FALSE((ds->*(e.clips)).empty()) << static_cast<int>(e.type);
  EXPECT_EQ(ds->BALL_VELOCITY_COLORS->size(), 4u);
  EXPECT_EQ(ds->BALL_VELOCITY_RIM_COLORS->size(), 4u);
  EXPECT_TRUE(ds->PreHit_PhyMat && ds->PostHit_PhyMat && ds->Ball_PhyMat && ds->Ground_PhyMat);
  EXPECT_EQ(ds->playerController.get(), rig->GetComponent<PlayerController>());
  EXPECT_TRUE(ds->PlayerController_AudSource);
  // Sound plays once the game state is in.
  EXPECT_NE(AudioManager::PlayAtPosition(SFX_Type::SFX_Teleport, engine::Vector3(0, 0, 0)), nullptr);
  // The reticle dot carries the speed step's colour on its own material copy.
  engine::GameObject* reticle = engine::GameObject::Find("Reticle");
  ASSERT_NE(reticle, nullptr);
  auto* renderer = reticle->GetComponent<engine::render::Renderer>();
  ASSERT_NE(renderer, nullptr);
  Frames(1);
  engine::Color tint = renderer->material()->GetColor("_EmissionColor");
  engine::Color want = ColorAt(Design_Constants::BALL_VELOCITY_COLORS, ds->currentSpeedIterator);
  EXPECT_NEAR(tint.r, want.r, 1e-5);
  EXPECT_NEAR(tint.g, want.g, 1e-5);
  EXPECT_NEAR(tint.b, want.b, 1e-5);
}

TEST_F(BootSequenceTest, QuitControlQuits) {
  LoadBoot();
  auto* app = engine::FindObjectOfType<ApplicationManager>();
  ASSERT_NE(app, nullptr);
  app->Quit();
  EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
}  // namespace game
