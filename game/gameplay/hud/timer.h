#pragma once
// The level clock: counts 9:59 down to 0:00 and then asks the level's
// win/lose observer for the TIMEOUT loss. A clock flagged isInitialTimer only
// mirrors another (counting) clock and never ends the run.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Static.h"
#include "engine/ui/Text.h"
#include "game/core/state/LevelClock.h"

namespace game {

// The lower-case class name is the clock's established name in scene data.
class timer : public engine::Component, public LevelClock {
 public:
  /// Declares the scene-file fields; runs once, when the type is registered.
  static void Reflect(engine::TypeBuilder<timer>& t);

  /// The label the clock writes "m:ss" into; authored.
  engine::Handle<engine::ui::Text> timerLabel;
  int minutes = 9;
  float seconds = 59.0f;
  /// The clock stands still (and its label keeps its text) while set.
  bool IsPaused = false;
  /// Sets IsPaused (the opening and the tower handler, through LevelClock).
  void SetPaused(bool paused) override { IsPaused = paused; }
  /// This clock only mirrors mainTimer; authored.
  bool isInitialTimer = false;
  /// The counting clock mirrored (bound after a level scene has loaded).
  engine::Handle<timer> mainTimer;
  /// While set, every clock switches its own object on each frame. Nothing sets it.
  static engine::Static<bool> TimerEnabled;

  /// Kept by the first-frame lookup; nothing else reads them.
  engine::Handle<engine::GameObject> m_player;
  engine::Handle<engine::GameObject> m_gameOverRing;

  /// Sets the clock to 9:59; the pause is left as it is. Safe at any time.
  void TimerResetEvent();
  /// A mirroring clock takes the last other counting clock as its mainTimer.
  /// Runs after every scene load (index above 0) and when the clock is
  /// switched on while a level scene is loaded. Safe at any time.
  void BindMainTimer();
  /// The label text for a time: "{0:0}:{1:00}" (seconds rounded, -0.25..0 shows 00).
  static std::string Label(int minutes, float seconds);

  /// Subscribes the reset to the timer-reset events (the ending's, the
  /// full reset's and the rig's); a mirroring clock
  /// switched on after the level loaded binds at once.
  void OnEnable() override;
  /// Drops the subscriptions made in OnEnable.
  void OnDisable() override;
  /// Looks up "PlayerController" and its child "GameOverRing_Reduced".
  void OnStart() override;
  /// Counts (or mirrors), starts the TIMEOUT loss at 0:00 and writes the label.
  void OnUpdate() override;
  /// After a scene load with index above 0: a mirroring clock binds.
  void OnLevelLoaded(int buildIndex) override;

 private:
  void Count();
  void AskForTimeout();
  engine::EventToken winReset_ = 0, playerReset_ = 0, towerReset_ = 0;
  bool warnedNoObserver_ = false;
};

}  // namespace game
