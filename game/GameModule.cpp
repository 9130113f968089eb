#include "game/GameModule.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/CoreTypes.h"
#include "game/core/boot/InitalSceneSwitch.h"
#include "game/core/effects/CamFX_BlackFade.h"
#include "game/core/effects/CameraEffects.h"
#include "game/core/input/Controls.h"
#include "game/core/platform/PlatformManager.h"
#include "game/core/player/PlayerController.h"
#include "game/core/state/DataStorage.h"
#include "game/gameplay/GameplayTypes.h"

namespace game {

void RegisterGameTypes() {
  // Core first: the gameplay types derive from core bases (TeleportPoint is a
  // pointer target).
  RegisterCoreTypes();
  RegisterGameplayTypes();
}

namespace {
// Per run: the runner makes one world per process.
int g_actionPresses = 0;
}  // namespace

void ObserveFrame() {
  if (Controls* c = Controls::Live(); c && c->GetButtonState(ZelkButton::Action) == ButtonState::Pressed)
    ++g_actionPresses;
}

void AddToReport(nlohmann::json& report) {
  nlohmann::json g;
  g["actionPresses"] = g_actionPresses;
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
  } else {
    g["gameState"] = nullptr;
  }
  if (CameraEffects* fx = CameraEffects::Instance.get().get()) {
    g["blackFadePlaying"] = fx->isPlaying(CamEffect::BlackFade);
    if (CamFX_BlackFade* bf = fx->BlackFade()) g["blackFadeAlpha"] = bf->fadeAlpha;
  }
  if (auto* boot = InitalSceneSwitch::instanceForReport()) g["boot"] = boot->ReportState();
  if (auto* pc = engine::FindObjectOfType<PlayerController>()) {
    // The snap turns show as the yaw of the eye's parent (the tracking space).
    if (engine::Transform* p = pc->P()) g["turnYaw"] = p->eulerAngles().y;
    g["rigPosition"] = {pc->transform()->position().x, pc->transform()->position().y, pc->transform()->position().z};
  }
  report["game"] = g;
}

}  // namespace game
