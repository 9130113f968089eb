#include "game/GameModule.h"

#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Timeline.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/core/CoreReport.h"
#include "game/core/CoreTypes.h"
#include "game/core/boot/InitalSceneSwitch.h"
#include "game/core/effects/CamFX_BlackFade.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/input/Controls.h"
#include "game/core/platform/PlatformManager.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/GameplayTypes.h"
#include "game/gameplay/ai/OpponentReport.h"
#include "game/gameplay/balls/Ball.h"
#include "game/gameplay/balls/BallLauncher.h"
#include "game/gameplay/balls/VelocityParticle.h"
#include "game/gameplay/ending/TeleportWinObserver.h"
#include "game/gameplay/enemies/EnemiesReport.h"
#include "game/gameplay/hud/BallLivesWarningManager.h"
#include "game/gameplay/teleport/TeleportPoint.h"
#include "game/meshui/MeshuiTypes.h"

namespace game {

void RegisterGameTypes() {
  // The rig carries a body and collider, and the level is made of them.
  engine::RegisterPhysicsTypes();
  // Core first: the gameplay types derive from core bases (TeleportPoint is a
  // pointer target).
  RegisterCoreTypes();
  RegisterGameplayTypes();
  RegisterMeshuiTypes();
  // The opening's moments that scripted runs count from ("after": "play"); a
  // timeline naming any other is refused at load.
  for (const char* moment : {"gallery", "cutscene", "handOver", "play", "released"})
    engine::Timeline::RegisterMark(moment);
}

std::string StartSceneProblem() {
  if (engine::FindObjectOfType<PlayerController>()) return {};
  return "the start scene has no player rig, so nothing can play; the boot scene (build index 0) brings the rig "
         "and loads the game scene";
}

namespace {
// Per run: the runner makes one world per process.
int g_actionPresses = 0;
// Frames in which each logical button read Pressed (None..Menu), so that a
// scripted run shows every press even though the report is written at the end.
int g_presses[static_cast<int>(ZelkButton::NumButtons)] = {};
// The live back end's registered type name, or empty.
std::string BackEndTypeName(const Controls* c) {
  if (!c) return {};
  // The registry is searched by runtime type, so a back end whose class was not registered gives
  // an empty name, which the report turns into null.
  for (const engine::ComponentType* t : engine::TypeRegistry::All())
    if (t->index == std::type_index(typeid(*c))) return t->name;
  return {};
}
}  // namespace

void ObserveFrame() {
  Controls* c = Controls::Live();
  // With no live back end the frame is skipped and the counters keep their values.
  if (!c) return;
  if (c->GetButtonState(ZelkButton::Action) == ButtonState::Pressed) ++g_actionPresses;
  // Slot 0 is counted too, although AddToReport lists the buttons from 1 on. A button that reads
  // Pressed in two successive frames adds 2.
  for (int b = 0; b < static_cast<int>(ZelkButton::NumButtons); ++b)
    if (c->GetButtonState(static_cast<ZelkButton>(b)) == ButtonState::Pressed) ++g_presses[b];
}

namespace {

nlohmann::json WarningsJson(const std::vector<Warning>& q) {
  // Starts as an explicit array, so an empty queue is reported as [] and not as null. A BALLS
  // warning with Value 3 becomes ["BALLS", 3].
  nlohmann::json a = nlohmann::json::array();
  for (const Warning& w : q) a.push_back({w.Type == WarningType::BALLS ? "BALLS" : "LIVES", w.Value});
  return a;
}

// Firing and teleporting: the gates, the balls in flight, the warning queues
// and every teleport point's visibility and ambush countdown.
void AddPlayToReport(nlohmann::json& g) {
  g["canFire"] = BallLauncher::CanFire.get();
  g["ballShotThisFrame"] = BallLauncher::BallShotThisFrame.get();
  nlohmann::json balls = nlohmann::json::array();
  for (Ball* b : engine::FindObjectsOfType<Ball>()) {
    const engine::Vector3 p = b->transform()->position();
    balls.push_back({p.x, p.y, p.z});
  }
  g["ballsInFlight"] = balls.size();
  g["ballPositions"] = balls;
  TeleportPoint* last = TeleportPoint::LastTeleport.get().get();
  g["lastTeleport"] = last ? nlohmann::json(last->gameObject()->name()) : nlohmann::json();
  g["pointingAtTeleporter"] = TeleportPoint::PointingAtTeleporter.get();
  g["postResetCanRotate"] = TeleportPoint::PostReset_CanRotate.get();
  g["playingEndAnimation"] = TeleportWinObserver::PlayingEndAnimation.get();
  if (auto* w = engine::FindObjectOfType<BallLivesWarningManager>())
    g["warnings"] = {{"balls", WarningsJson(w->m_ballsQueue)}, {"lives", WarningsJson(w->m_LivesQueue)}};
  nlohmann::json points = nlohmann::json::array();
  for (TeleportPoint* p : engine::FindObjectsOfType<TeleportPoint>()) {
    nlohmann::json e = {{"name", p->gameObject()->name()}, {"shown", p->IsShown()}};
    if (p->AmbushCountdownCo.IsRunning())
      e["ambush"] = {{"period", p->TimeUntilAmbush}, {"secondsLeft", p->ambushSecondsLeft}};
    points.push_back(e);
  }
  g["teleportPoints"] = points;
  nlohmann::json enemies = nlohmann::json::array();
  AddEnemiesToReport(enemies);
  g["enemies"] = enemies;
  AddOpponentToReport(g);
  nlohmann::json giants = nlohmann::json::array();
  AddGiantsToReport(giants);
  g["giants"] = giants;
}

// The speed flash: its fade state and the colour its renderer shows.
void AddToolsToReport(nlohmann::json& g) {
  if (auto* flash = engine::FindObjectOfType<VelocityParticle>()) {
    const engine::Color c = flash->color();
    static const char* states[] = {"FadingIn", "Standing", "FadingOut"};
    g["speedFlash"] = {{"state", states[static_cast<int>(flash->currentState)]}, {"color", {c.r, c.g, c.b, c.a}}};
  }
}

}  // namespace

void AddToReport(nlohmann::json& report) {
  nlohmann::json g;
  g["actionPresses"] = g_actionPresses;
  {
    Controls* live = Controls::Live();
    nlohmann::json presses, table;
    for (int b = 1; b < static_cast<int>(ZelkButton::NumButtons); ++b) {
      const char* name = ToString(static_cast<ZelkButton>(b));
      presses[name] = g_presses[b];
      if (live) table[name] = ToString(live->GetButtonState(static_cast<ZelkButton>(b)));
    }
    std::string backEnd = BackEndTypeName(live);
    engine::AudioListener* ear = engine::World::Current().GetSubsystem<engine::AudioSubsystem>().activeListener();
    g["audioListener"] = ear ? nlohmann::json(ear->gameObject()->name()) : nlohmann::json();
    g["input"] = {{"backEnd", backEnd.empty() ? nlohmann::json() : nlohmann::json(backEnd)},
                  {"pressedFrames", presses},
                  {"buttons", live ? table : nlohmann::json()}};
  }
  g["SPLASHES_DONE"] = DataStorage::SPLASHES_DONE.get();
  g["platform"] = ToString(PlatformManager::VR_Platform());
  g["activeSceneIndex"] = engine::SceneManager::activeSceneBuildIndex();
  if (DataStorage* ds = DataStorage::instance.get().get()) {
    g["balls"] = ds->Balls;
    g["lives"] = ds->Lives;
    g["speedStep"] = ds->currentSpeedIterator;
    g["ballVelocity"] = ds->Ball_Velocity;
    g["zombiesDown"] = ds->badGuysCountedRemaining;
    g["gameWon"] = ds->GameWon;
    g["coins"] = ds->Coins;
    g["zombiesStanding"] = ds->BadGuysRemaining;
    g["humansStanding"] = ds->GoodGuysRemaining;
  } else {
    g["gameState"] = nullptr;
  }
  if (CameraEffects* fx = CameraEffects::Instance.get().get()) {
    g["blackFadePlaying"] = fx->isPlaying(CamEffect::BlackFade);
    if (CamFX_BlackFade* bf = fx->BlackFade()) g["blackFadeAlpha"] = bf->fadeAlpha;
  }
  AddPlayToReport(g);
  AddToolsToReport(g);
  AddCoreToReport(g);
  if (auto* boot = InitalSceneSwitch::instanceForReport()) g["boot"] = boot->ReportState();
  if (auto* pc = engine::FindObjectOfType<PlayerController>()) {
    // The snap turns show as the yaw of the eye's parent (the tracking space).
    if (engine::Transform* p = pc->P()) g["turnYaw"] = p->eulerAngles().y;
    g["rigPosition"] = {pc->transform()->position().x, pc->transform()->position().y, pc->transform()->position().z};
    pc->OpeningReport(g["opening"]);
  }
  report["game"] = g;
}

}  // namespace game
