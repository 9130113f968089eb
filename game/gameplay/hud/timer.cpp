#include "game/gameplay/hud/timer.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/LevelEnding.h"
#include "game/core/state/LevelEvents.h"
#include "game/core/text/CompositeFormat.h"
#include "game/gameplay/towers/NestedTowerHandler.h"

namespace game {

engine::Static<bool> timer::TimerEnabled{false};

void timer::Reflect(engine::TypeBuilder<timer>& t) {
  t.Field("timerLabel", &timer::timerLabel)
      .Field("minutes", &timer::minutes)
      .Field("seconds", &timer::seconds)
      .Field("IsPaused", &timer::IsPaused)
      .Field("isInitialTimer", &timer::isInitialTimer)
      .Field("mainTimer", &timer::mainTimer)
      .Method("TimerResetEvent", &timer::TimerResetEvent);
}

void timer::TimerResetEvent() {
  minutes = 9;
  seconds = 59.0f;
}

std::string timer::Label(int m, float s) { return CompositeFormat::Format("{0:0}:{1:00}", m, s); }

void timer::OnEnable() {
  // Tokens are per event; the events outlive the clock (statics of the world).
  winReset_ = LevelEvents::OnTimerReset->Subscribe([h = engine::Handle<timer>(this)] {
    if (timer* t = h.get()) t->TimerResetEvent();
  });
  playerReset_ = PlayerController::OnTimerReset->Subscribe([h = engine::Handle<timer>(this)] {
    if (timer* t = h.get()) t->TimerResetEvent();
  });
  towerReset_ = NestedTowerHandler::OnTimerReset->Subscribe([h = engine::Handle<timer>(this)] {
    if (timer* t = h.get()) t->TimerResetEvent();
  });
  // The boot scene's mirroring clock is switched on only after the game
  // scene's load notification has gone by; binding here as well keeps it
  // from mirroring nothing for the whole run.
  if (!isInitialTimer) return;
  for (engine::Scene* s : engine::World::Current().loadedScenes())
    if (s->buildIndex() > 0) {
      BindMainTimer();
      return;
    }
}

void timer::OnDisable() {
  LevelEvents::OnTimerReset->Unsubscribe(winReset_);
  PlayerController::OnTimerReset->Unsubscribe(playerReset_);
  NestedTowerHandler::OnTimerReset->Unsubscribe(towerReset_);
  winReset_ = playerReset_ = towerReset_ = 0;
}

void timer::OnStart() {
  engine::GameObject* player = engine::GameObject::Find("PlayerController");
  m_player = engine::Handle<engine::GameObject>(player);
  engine::Transform* ring = player ? player->transform()->Find("GameOverRing_Reduced") : nullptr;
  m_gameOverRing = engine::Handle<engine::GameObject>(ring ? ring->gameObject() : nullptr);
}

void timer::OnLevelLoaded(int buildIndex) {
  if (buildIndex > 0 && isInitialTimer) BindMainTimer();
}

void timer::BindMainTimer() {
  if (!isInitialTimer) return;
  // Only a counting clock may be mirrored: two mirrors bound to each other
  // would copy each other's standing time and the label would never move.
  timer* last = nullptr;
  for (timer* t : engine::FindObjectsOfType<timer>())
    if (t != this && !t->isInitialTimer) last = t;
  if (last) mainTimer = engine::Handle<timer>(last);
}

void timer::OnUpdate() {
  if (TimerEnabled) gameObject()->SetActive(true);
  if (IsPaused) return;
  if (!isInitialTimer) {
    Count();
    if (minutes <= 0 && seconds <= 0.0f) AskForTimeout();
  } else if (timer* main = mainTimer.get()) {
    seconds = main->seconds;
    minutes = main->minutes;
  }
  if (engine::ui::Text* label = timerLabel.get()) label->text = Label(minutes, seconds);
}

void timer::Count() {
  // A minute runs from 59 down past -0.25 (shown as 00), then rolls over in a
  // frame of its own.
  if (seconds < -0.25f) {
    seconds = 59.0f;
    minutes -= 1;
  } else {
    seconds -= engine::Time::DeltaTime();
  }
}

void timer::AskForTimeout() {
  auto* observer = engine::FindObjectOfType<LevelEnding>();
  if (!observer) {
    if (!warnedNoObserver_) engine::Log::Error("timer: 0:00 but no TeleportWinObserver to lose the run");
    warnedNoObserver_ = true;
  } else if (!observer->endSceneShown()) {
    // Asked every frame until the lose scene shows; the observer ignores repeats.
    observer->HandleLose(LoseCondition::TIMEOUT);
  }
  minutes = 0;
  seconds = 0.0f;
}

}  // namespace game
