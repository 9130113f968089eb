/*
 * Runs the boot as three cooperating routines on one component. Boot waits for both partners,
 * starts CountToLoad beside itself and then follows the splash; CountToLoad starts LoadGameScene,
 * which stores its request in ret. The routines meet through requested_, counting_ and ret, which
 * Boot polls before it finishes the hand-over. Mark stamps the steps into times_, which
 * ReportState returns.
 */
#include "game/core/boot/InitalSceneSwitch.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/boot/FakeSplash.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/platform/CameraManager.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"

namespace game {

engine::Static<engine::Handle<InitalSceneSwitch>> InitalSceneSwitch::current_;

void InitalSceneSwitch::OnCreate() {
  current_ = engine::Handle<InitalSceneSwitch>(this);
  engine::Time::SetTargetFrameRate(kTargetFrameRate);
  engine::DontDestroyOnLoad(gameObject());
  if (FakeSplash* splash = fakeSplash.get())
    splash->StartSplash();
  else
    engine::Log::Error("InitalSceneSwitch on \"" + gameObject()->name() + "\": fakeSplash is not set");
  // The boot waits for both to report ready; without them it would wait in silence.
  if (!playerController)
    engine::Log::Error("InitalSceneSwitch on \"" + gameObject()->name() +
                       "\": playerController is not set; the boot cannot start the load");
  if (!cameraManager)
    engine::Log::Error("InitalSceneSwitch on \"" + gameObject()->name() +
                       "\": cameraManager is not set; the boot cannot start the load");
  StartRoutine(Boot());
}

void InitalSceneSwitch::OnDestroy() {
  // Cleared only while it still names this object, so destroying an older controller leaves a
  // newer one registered.
  if (current_.get().get() == this) current_ = engine::Handle<InitalSceneSwitch>();
}

bool InitalSceneSwitch::BothReady() const {
  const PlayerController* pc = playerController.get();
  const CameraManager* cm = cameraManager.get();
  // An unset partner counts as not ready, so the routines that poll this keep waiting instead of
  // dereferencing null.
  return pc && pc->initialized && cm && cm->initialized;
}

void InitalSceneSwitch::Mark(const char* step) { times_[step] = engine::Time::TimeSinceStart(); }

nlohmann::json InitalSceneSwitch::ReportState() const { return times_; }

engine::Routine InitalSceneSwitch::Boot() {
  while (!BothReady()) co_await engine::EndOfFrame();
  Mark("ready");
  // The 3 s count runs on its own so that it goes on through the hand-over:
  // a splash that ends early still gets the load requested on time.
  StartRoutine(CountToLoad());

  // Splash phase.
  for (;;) {
    // Looked up again each frame because the splash may go away between frames; a missing splash
    // counts as an ended one, and the boot goes on.
    FakeSplash* splash = fakeSplash.get();
    if (!splash || splash->finished) break;
    co_await engine::EndOfFrame();
  }
  Mark("splashEnded");

  // Hand-over: black, held while the load completes.
  if (CameraEffects* fx = CameraEffects::Instance.get().get()) {
    fx->PlayEffect(CamEffect::BlackFade);
    fx->ChangeEffectStatus(CamEffect::BlackFade, EffectStatus::Pause);
  } else {
    engine::Log::Error("InitalSceneSwitch: no CameraEffects for the hand-over fade");
  }
  co_await engine::WaitForSeconds(kBlackBeforeHigh);
  engine::SceneManager::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
  Mark("priorityHigh");
  while (!(requested_ && ret && ret->isDone())) co_await engine::NextFrame();
  counting_ = false;
  if (ret->failed()) {
    // Without its game scene the boot cannot end; say why instead of hanging.
    const std::string why =
        "the game scene (build index " + std::to_string(ret->buildIndex()) + ") did not load: " + ret->error();
    engine::Log::Error("InitalSceneSwitch: " + why);
    // The game cannot go on without it: the run ends as failed instead of idling in black.
    engine::Application::Fail(why);
    // The failure path restores the priority too, then leaves before the splash objects, Timer and
    // SPLASHES_DONE are touched.
    engine::SceneManager::SetBackgroundLoadingPriority(engine::ThreadPriority::Normal);
    co_return;
  }
  engine::SceneManager::SetBackgroundLoadingPriority(engine::ThreadPriority::Normal);
  if (FakeSplash* splash = fakeSplash.get()) engine::Destroy(splash->gameObject());
  if (engine::GameObject* real = RealSplash.get()) engine::Destroy(real);
  if (engine::GameObject* t = Timer.get()) t->SetActive(true);
  // Set after Timer is switched on and both splash objects are given up, so code that waits for
  // this flag does not run ahead of those steps.
  DataStorage::SPLASHES_DONE = true;
  Mark("splashesDone");
  engine::Log::Info("InitalSceneSwitch: boot done, SPLASHES_DONE set");
}

engine::Routine InitalSceneSwitch::CountToLoad() {
  counting_ = true;
  float elapsed = 0.0f;
  // The current frame's time is added before the first wait, and the limit must be exceeded, not
  // just met: with frames of 0.5 s the sixth sum is exactly 3.0 and waits, the seventh, 3.5,
  // starts the load routine.
  while (counting_ && !requested_) {
    elapsed += engine::Time::DeltaTime();
    if (elapsed > kLoadAfter) {
      // This goes up while ret is still null, since LoadGameScene waits kLoadDelay before it makes
      // the request; that is why Boot tests ret as well as requested_.
      requested_ = true;
      StartRoutine(LoadGameScene());
      co_return;
    }
    co_await engine::EndOfFrame();
  }
}

engine::Routine InitalSceneSwitch::LoadGameScene() {
  Mark("loadRoutineStarted");
  while (!BothReady()) co_await engine::NextFrame();
  co_await engine::WaitForSeconds(kLoadDelay);
  engine::SceneManager::SetBackgroundLoadingPriority(engine::ThreadPriority::Low);
  // Read after the delay, so the scene active at that moment decides: with build index 0 active, 1
  // is loaded.
  const int index = engine::SceneManager::activeSceneBuildIndex() + 1;
  ret = engine::SceneManager::LoadSceneAsync(index, engine::LoadSceneMode::Additive);
  Mark("loadRequested");
  engine::Log::Info("InitalSceneSwitch: requested the additive load of build index " + std::to_string(index) +
                    " at low priority");
}

void InitalSceneSwitch::Reflect(engine::TypeBuilder<InitalSceneSwitch>& t) {
  t.Field("playerController", &InitalSceneSwitch::playerController)
      .Field("cameraManager", &InitalSceneSwitch::cameraManager)
      .Field("fakeSplash", &InitalSceneSwitch::fakeSplash)
      .Field("RealSplash", &InitalSceneSwitch::RealSplash)
      .Field("Timer", &InitalSceneSwitch::Timer);
}

}  // namespace game
